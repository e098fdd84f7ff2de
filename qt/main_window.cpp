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

#include "forms/layout.h"
#include "platform/text/cp1254.h"
#include "qt/error_box.h"
#include "qt/screen_place.h"
#include "qt/text.h"
#include "qt/widgets.h"

namespace qtface {

MainWindow::MainWindow(TForm1& window)
    : WindowFace(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      window_(window) {
    setWindowTitle(QStringLiteral("Marudin"));
    setFont(fontOf("MS Sans Serif", 11));

    image1_ = makeControl<QLabel>(this, "Image1");
    image1_->setScaledContents(true);
    label1_ = makeControl<QLabel>(this, "Label1");
    label1_->setText(QStringLiteral("wwwwwwwwwwwwwwwwww"));
    label1_->setFont(fontOf("Tolkien", 27, true, true));
    label1_->setWordWrap(true);
    setTextColor(label1_, Qt::white);
    label2_ = makeControl<QLabel>(this, "Label2");
    label2_->setText(QStringLiteral("Elf S\u00f6zl\u00fc\u011f\u00fc"));
    label2_->setFont(fontOf("Ringbearer", 20, true));
    setTextColor(label2_, Qt::black);

    button1_ = makeControl<QPushButton>(this, "Button1");
    button2_ = makeControl<QPushButton>(this, "Button2");
    button1_->setText(toQString(platform::cp1254::toUtf8(lookup::kDirections[0].button)));
    button2_->setText(toQString(platform::cp1254::toUtf8(lookup::kDirections[1].button)));
    for (QPushButton* button : {button1_, button2_}) {
        button->setAutoDefault(false);
        pressOnEnter(button);
    }
    applyDesign(this, forms::kMainDesign);
    setTabOrder(button1_, button2_);

    connect(button1_, &QPushButton::clicked, this, [this] { window_.buttonClicked(1); });
    connect(button2_, &QPushButton::clicked, this, [this] { window_.buttonClicked(2); });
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
    window_.closing();
    event->accept();
    QCoreApplication::quit();
}

}  // namespace qtface
