#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "forms/Unit1.h"
#include "forms/faces.h"
#include "qt/window_face.h"

// The main window drawn with Qt Widgets: its controls, as its design names them, and its events
// passed on to TForm1.
namespace qtface {

class MainWindow : public WindowFace<forms::MainWindowFace> {
public:
    explicit MainWindow(TForm1& window);

    void coverClientWithPicture() override;
    void showPicture(platform::Raster picture) override;
    void setBanner(const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TForm1& window_;
    QLabel* image1_;
    QLabel* label1_;  // banner
    QLabel* label2_;  // credit line
    QPushButton* button1_;
    QPushButton* button2_;
};

}  // namespace qtface
