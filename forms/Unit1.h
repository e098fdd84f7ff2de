#pragma once

#include <memory>
#include <string>

#include "forms/faces.h"
#include "lookup/direction.h"
#include "position/position_file.h"

// The main window: a background picture, the banner, a credit line and one button per
// direction. It comes back where it was last closed, and a direction button opens the lookup
// window for its direction with that direction's dictionary pair. Its face draws it and sends
// its events here.
class TForm1 : public forms::MainWindowEvents {
public:
    // Keeps its files in `folder` ("" for the current folder); drawn by `toolkit`'s face.
    TForm1(const std::string& folder, const forms::Toolkit& toolkit);

    // Runs the creation handler, then places the window where it can be seen; called once the
    // global reference is set.
    void create();

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void FormClose();

    // What the face reports. A click runs its handler under the guard; closing saves the
    // position, reports a failure to save it, and the window still closes.
    void buttonClicked(int button) override;  // 1 or 2
    void closing() override;

    forms::MainWindowFace& face() { return *face_; }
    const forms::MainWindowFace& face() const { return *face_; }

private:
    void showDirection(const lookup::Direction& direction);

    std::unique_ptr<forms::MainWindowFace> face_;
    position::PositionFile positionFile_;  // "pos.qj" and the position list `konum`
    std::string folder_;
    int edgesRead_ = 0;  // how many of its edges the position file gave
};

extern TForm1* Form1;
