#include "forms/Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstring>
#include <new>

#include "forms/Unit2.h"
#include "forms/error_box.h"
#include "forms/layout.h"
#include "forms/screen_place.h"
#include "forms/text.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "position/position_file.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 398;
constexpr int kClientHeight = 146;
constexpr int kTitleBarHeight = 24;

// Moves the main window the way the position file says, counting the edges it was given.
class WindowMover : public position::Movable {
public:
    WindowMover(QWidget* window, int& edgesRead) : window_(window), edgesRead_(edgesRead) {}
    void setLeft(int left) override {
        window_->move(left, window_->y());
        ++edgesRead_;
    }
    void setTop(int top) override {
        window_->move(window_->x(), top);
        ++edgesRead_;
    }

private:
    QWidget* window_;
    int& edgesRead_;
};

}  // namespace

TForm1::TForm1(const std::string& folder)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      positionFile(platform::fileIn(folder, position::kFileName)),
      folder_(folder) {
    buildLayout();
}

void TForm1::buildLayout() {
    setWindowTitle(QStringLiteral("Marudin"));
    setFixedSize(kClientWidth, kClientHeight);
    move(401, 665);
    setFont(forms::fontOf("MS Sans Serif", 11));

    Image1 = forms::makeControl<QLabel>(this, "Image1");
    Image1->setScaledContents(true);
    Label1 = forms::makeControl<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("wwwwwwwwwwwwwwwwww"));
    Label1->setFont(forms::fontOf("Tolkien", 27, true, true));
    Label1->setWordWrap(true);
    forms::setTextColor(Label1, Qt::white);
    Label2 = forms::makeControl<QLabel>(this, "Label2");
    Label2->setText(QStringLiteral("Elf S\u00f6zl\u00fc\u011f\u00fc"));
    Label2->setFont(forms::fontOf("Ringbearer", 20, true));
    forms::setTextColor(Label2, Qt::black);

    Button1 = forms::makeControl<QPushButton>(this, "Button1");
    Button2 = forms::makeControl<QPushButton>(this, "Button2");
    Button1->setText(forms::toQString(lookup::kDirections[0].button));
    Button2->setText(forms::toQString(lookup::kDirections[1].button));
    for (QPushButton* button : {Button1, Button2}) button->setAutoDefault(false);
    using forms::controlOf;
    // clang-format off
    static constexpr forms::ControlPlace<TForm1> kLayout[] = {
        {controlOf<TForm1, &TForm1::Image1>,    0,   0,  33, 25},
        {controlOf<TForm1, &TForm1::Label1>,  114,  34, 360, 34},
        {controlOf<TForm1, &TForm1::Label2>,  238, 117, 151, 27},
        {controlOf<TForm1, &TForm1::Button1>,   5,  31,  89, 35},
        {controlOf<TForm1, &TForm1::Button2>,   5,  69,  89, 35},
    };
    // clang-format on
    forms::applyLayout<TForm1>(*this, kLayout);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this,
            [this] { forms::guarded(this, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { forms::guarded(this, [this] { Button2Click(); }); });
}

void TForm1::create() {
    forms::guarded(this, [this] { FormCreate(); });
    // A place read whole from the position file is where the user left the window: it stays
    // while its title bar can be reached. The designed place is for a large screen.
    if (edgesRead_ == 2) {
        keepTitleBarOnScreen();
    } else {
        fitOnPrimaryScreen();
    }
}

void TForm1::FormCreate() {
    Image1->resize(kClientWidth, kClientHeight);
    // Read strictly as a Windows bitmap: no guessing of the format, and a file shorter than its
    // headers say is refused rather than drawn from memory past its end.
    const platform::Bytes file = platform::readFile(platform::fileIn(folder_, "fn0001.bmp"));
    // Decoded straight at the window's size, so that the picture costs what the window shows
    // whatever its own size.
    const platform::Raster raster = platform::scaledBitmap(
        std::string_view(file.data(), file.size()), kClientWidth, kClientHeight);
    QImage picture(raster.width, raster.height, QImage::Format_RGB32);
    if (picture.isNull()) throw std::bad_alloc();
    for (int y = 0; y < raster.height; ++y) {
        std::memcpy(picture.scanLine(y),
                    raster.pixels.data() + static_cast<size_t>(y) * raster.width,
                    static_cast<size_t>(raster.width) * sizeof(uint32_t));
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
    Label1->setText(QStringLiteral("MARUDIN"));
    WindowMover mover(this, edgesRead_);
    positionFile.read(mover);
}

void TForm1::Button1Click() {
    showDirection(lookup::kDirections[0]);
}

void TForm1::Button2Click() {
    showDirection(lookup::kDirections[1]);
}

void TForm1::showDirection(const lookup::Direction& direction) {
    Form2->showDirection(direction, this);
}

void TForm1::FormClose() {
    positionFile.write(x(), y());
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A position that cannot be saved is reported, but never keeps the program from ending.
    forms::guarded(this, [this] { FormClose(); });
    event->accept();
    QCoreApplication::quit();
}

void TForm1::keepTitleBarOnScreen() {
    // A position saved on a monitor that has since gone would open the window out of sight.
    const position::Rect frame = forms::frameOf(this);
    const position::Rect titleBar{frame.left, frame.top, frame.width, kTitleBarHeight};
    if (position::touchesScreens(titleBar, forms::availableAreas())) return;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        move(primary->availableGeometry().topLeft());
    }
}

void TForm1::fitOnPrimaryScreen() {
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        forms::moveFrameTo(this, position::fitInside(forms::frameOf(this),
                                                     forms::toRect(primary->availableGeometry())));
    }
}
