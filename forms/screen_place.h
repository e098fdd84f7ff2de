#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

#include "position/screen_fit.h"

// The windows' frames and the screens' usable areas, as the placing rules take them.
namespace forms {

// The title bar and borders assumed before the window manager has framed a window.
inline constexpr QMargins kAssumedFrame(4, 24, 4, 4);

// The window's frame where it stands (a top-level window's position is its frame's): its size
// with the frame's margins, known once it has been shown, or else the assumed ones.
position::Rect frameOf(const QWidget* window);

position::Rect toRect(const QRect& rect);

// Every screen's area that windows may take, panels left out.
std::vector<position::Rect> availableAreas();

// Moves the window's frame to `place`, kept inside the range a position can take.
void moveFrameTo(QWidget* window, position::Point place);

}  // namespace forms
