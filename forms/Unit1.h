#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "lookup/direction.h"
#include "position/position_file.h"

// The main window: a background picture, the banner, a credit line and one button per
// direction. It comes back where it was last closed, and a direction button opens the lookup
// window for its direction with that direction's dictionary pair.
class TForm1 : public QWidget {
public:
    // Keeps its files in `folder`; empty for the current folder.
    explicit TForm1(const std::string& folder = {});

    // Runs the creation handler; called once the global reference is set.
    void create();

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The components, named as the window's design names them (and their objects alike).
    QLabel* Image1;
    QLabel* Label1;  // banner
    QLabel* Label2;  // credit line
    QPushButton* Button1;
    QPushButton* Button2;
    position::PositionFile positionFile;  // "pos.qj" and the position list `konum`

    void buildLayout();
    void showDirection(const lookup::Direction& direction);
    void keepTitleBarOnScreen();
    void fitOnPrimaryScreen();

    std::string folder_;
    int edgesRead_ = 0;  // how many of its edges the position file gave
};

extern TForm1* Form1;
