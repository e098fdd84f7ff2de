#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "forms/faces.h"
#include "qt/window_face.h"

// The main window drawn with Qt Widgets: its controls, as its design names them, and its events
// passed on to the window.
namespace qtface {

class MainWindow : public WindowFace<forms::MainWindowFace> {
public:
    MainWindow(forms::MainWindowEvents& events, const ErrorBox& errorBox);

    void coverClientWithPicture() override;
    void showPicture(platform::Raster picture) override;
    void setBanner(const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    forms::MainWindowEvents& events_;
    QLabel* image1_;
    QLabel* label1_;  // banner
    QLabel* label2_;  // credit line
    QPushButton* button1_;
    QPushButton* button2_;
};

}  // namespace qtface
