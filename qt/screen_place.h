#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

#include "position/screen_fit.h"

// The windows' frames and the screens' usable areas, as the placing rules take them.
namespace qtface {

// The window's frame where it stands (a top-level window's position is its frame's): its size
// with the frame's margins, known once it has been shown, or else the assumed ones.
position::Rect frameOf(const QWidget* window);

position::Rect toRect(const QRect& rect);

// Every screen's area that windows may take, panels left out; the primary screen's first.
std::vector<position::Rect> availableAreas();

}  // namespace qtface
