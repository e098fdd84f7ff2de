#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "qt/error_box.h"
#include "qt/screen_place.h"

// What both windows do alike as Qt draws them, for a face of kind `Face`: a top-level widget
// that tells its frame and the screens, moves, shows, and reports a failure over itself.
namespace qtface {

template <typename Face>
class WindowFace : public QWidget, public Face {
public:
    WindowFace(Qt::WindowFlags flags, const ErrorBox& errorBox)
        : QWidget(nullptr, flags), errorBox_(errorBox) {}

    position::Rect frame() const override { return frameOf(this); }
    std::vector<position::Rect> screens() const override { return availableAreas(); }
    void moveTo(int left, int top) override { move(left, top); }
    void show() override { QWidget::show(); }
    void reportFailure(const std::string& text) override { errorBox_.show(text, this); }

private:
    const ErrorBox& errorBox_;
};

}  // namespace qtface
