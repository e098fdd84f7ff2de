#include "qt/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "forms/design.h"
#include "qt/screen_place.h"
#include "qt/text.h"
#include "qt/widgets.h"

namespace qtface {

MainWindow::MainWindow(forms::MainWindowEvents& events, const ErrorBox& errorBox)
    : WindowFace(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint,
                 errorBox),
      events_(events) {
    makeControls(this, forms::kMainDesign);
    image1_ = controlOf<QLabel>(this, "Image1");
    label1_ = controlOf<QLabel>(this, "Label1");
    label1_->setWordWrap(true);
    label2_ = controlOf<QLabel>(this, "Label2");
    button1_ = controlOf<QPushButton>(this, "Button1");
    button2_ = controlOf<QPushButton>(this, "Button2");
    connect(button1_, &QPushButton::clicked, this, [this] { events_.buttonClicked(1); });
    connect(button2_, &QPushButton::clicked, this, [this] { events_.buttonClicked(2); });
}

void MainWindow::coverClientWithPicture() {
    image1_->resize(size());
}

void MainWindow::showPicture(platform::Raster picture) {
    // The pixmap draws from the picture's own pixels, 0xFFRRGGBB as the image format has them,
    // which the image frees once the last copy of it is gone: no copy of the picture is made.
    using Pixels = std::vector<uint32_t>;
    auto pixels = std::make_unique<Pixels>(std::move(picture.pixels));
    const QImage image(
        reinterpret_cast<uchar*>(pixels->data()), picture.width, picture.height,
        static_cast<qsizetype>(picture.width) * static_cast<qsizetype>(sizeof(uint32_t)),
        QImage::Format_RGB32, [](void* kept) { delete static_cast<Pixels*>(kept); }, pixels.get());
    if (image.isNull()) throw std::bad_alloc();
    pixels.release();
    image1_->setPixmap(QPixmap::fromImage(image));
}

void MainWindow::setBanner(const std::string& text) {
    label1_->setText(toQString(text));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A position that cannot be saved is reported, but never keeps the program from ending.
    events_.closing();
    event->accept();
    QCoreApplication::quit();
}

}  // namespace qtface
