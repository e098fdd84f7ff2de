#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QWidget>

#include "forms/faces.h"
#include "qt/key_forwarder.h"
#include "qt/lines_model.h"
#include "qt/window_face.h"

// The lookup window drawn with Qt Widgets: its controls, as its design names them, its lists
// drawn from what the window holds, and its events passed on to the window.
namespace qtface {

class LookupWindow : public WindowFace<forms::LookupWindowFace> {
public:
    // Keys typed into `keysFrom` while this window is on its way go to the query box.
    LookupWindow(forms::LookupWindowEvents& events, const ErrorBox& errorBox, QWidget* keysFrom);

    void setTexts(const forms::DirectionTexts& texts) override;
    void setQuery(const std::string& text) override;
    void showView(bool resultsChanged) override;
    void showInFront() override;
    void hide() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSelectionChanged();
    // Runs what the design's key table says `event`, pressed in `control`, does: true if it did.
    bool ranKey(const QKeyEvent& event, const QObject* control);

    forms::LookupWindowEvents& window_;
    QWidget* keysFrom_;
    QLabel* label1_;        // prompt above the query box
    QLabel* label2_;        // heading above the meaning view
    QLabel* label3_;        // heading above the result list
    QLineEdit* edit1_;      // query box
    QListView* listBox1_;   // result list
    QListView* listBox2_;   // meaning view
    QPushButton* button1_;  // "TAMAM"
    QLineEdit* edit2_;      // meaning box
    LinesModel* results_;
    LinesModel* meaning_;
    bool showing_ = false;  // the view is being shown: a selection made then is no user's pick
    KeyForwarder keyForwarder_;
};

}  // namespace qtface
