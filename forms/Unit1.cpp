#include "forms/Unit1.h"

#include "forms/Unit2.h"
#include "forms/design.h"
#include "forms/guard.h"
#include "platform/files/folders.h"
#include "platform/picture/bitmap.h"
#include "position/screen_fit.h"

TForm1* Form1 = nullptr;

namespace {

// Moves the main window the way the position file says, counting the edges it was given.
class WindowMover : public position::Movable {
public:
    WindowMover(forms::MainWindowFace& face, int& edgesRead) : face_(face), edgesRead_(edgesRead) {}
    void setLeft(int left) override {
        face_.moveTo(left, static_cast<int>(face_.frame().top));
        ++edgesRead_;
    }
    void setTop(int top) override {
        face_.moveTo(static_cast<int>(face_.frame().left), top);
        ++edgesRead_;
    }

private:
    forms::MainWindowFace& face_;
    int& edgesRead_;
};

void moveTo(forms::WindowFace& face, const std::optional<position::Place>& place) {
    if (place) face.moveTo(place->left, place->top);
}

}  // namespace

TForm1::TForm1(const std::string& folder, const forms::Toolkit& toolkit)
    : face_(toolkit.mainWindowFace(*this)),
      positionFile_(platform::fileIn(folder, position::kFileName)),
      folder_(folder) {
    face_->moveTo(forms::kMainDesign.left, forms::kMainDesign.top);
}

void TForm1::create() {
    forms::guarded(*face_, [this] { FormCreate(); });
    const position::Rect frame = face_->frame();
    const std::vector<position::Rect> screens = face_->screens();
    moveTo(*face_, edgesRead_ == 2 ? position::titleBarReachable(frame, screens)
                                   : position::fittedOnPrimaryScreen(frame, screens));
}

void TForm1::FormCreate() {
    face_->coverClientWithPicture();
    // Read strictly as a Windows bitmap, only as far as its headers say it needs (so that a huge
    // file never holds the window back), and decoded straight at the size it is drawn at, so
    // that the picture costs what the window shows whatever its own size.
    const platform::Bytes file = platform::readBitmap(platform::fileIn(folder_, "fn0001.bmp"));
    face_->showPicture(platform::scaledBitmap(std::string_view(file.data(), file.size()),
                                              forms::kMainDesign.clientWidth,
                                              forms::kMainDesign.clientHeight));
    face_->setBanner("MARUDIN");
    WindowMover mover(*face_, edgesRead_);
    positionFile_.read(mover);
}

void TForm1::Button1Click() {
    showDirection(lookup::kDirections[0]);
}

void TForm1::Button2Click() {
    showDirection(lookup::kDirections[1]);
}

void TForm1::showDirection(const lookup::Direction& direction) {
    Form2->showDirection(direction);
}

void TForm1::FormClose() {
    const position::Rect frame = face_->frame();
    positionFile_.write(static_cast<int>(frame.left), static_cast<int>(frame.top));
}

void TForm1::buttonClicked(int button) {
    // A failed load is reported over this window, which closing the error box makes the active
    // one; the user goes on typing in the lookup window, which is already shown.
    if (forms::guarded(*face_, [this, button] { button == 1 ? Button1Click() : Button2Click(); })) {
        Form2->takeBackFocus();
    }
}

void TForm1::closing() {
    // A position that cannot be saved keeps the program running; the user goes on typing.
    if (forms::guarded(*face_, [this] { FormClose(); })) Form2->takeBackFocus();
}
