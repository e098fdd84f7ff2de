#include "qt/main_window.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>

#include "forms/layout.h"
#include "platform/bitmap.h"
#include "platform/cp1254.h"
#include "platform/errors.h"
#include "qt/error_box.h"
#include "qt/screen_place.h"
#include "qt/text.h"
#include "qt/widgets.h"

namespace qtface {

MainWindow::MainWindow(TForm1& window)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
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

position::Rect MainWindow::frame() const {
    return frameOf(this);
}

std::vector<position::Rect> MainWindow::screens() const {
    return availableAreas();
}

void MainWindow::moveTo(int left, int top) {
    move(left, top);
}

void MainWindow::show() {
    QWidget::show();
}

void MainWindow::reportFailure(const std::string& text) {
    showError(text, this);
}

void MainWindow::coverClientWithPicture() {
    image1_->resize(size());
}

void MainWindow::showPicture(std::string_view bitmapFile) {
    // Read strictly as a Windows bitmap: no guessing of the format, and a file shorter than its
    // headers say is refused rather than drawn from memory past its end.
    const std::string bytes = platform::definedBitmap(bitmapFile);
    QByteArray pictureBytes =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&pictureBytes);
    QImageReader reader(&buffer, "BMP");
    // The toolkit's own cap on picture size would refuse a large picture that is all there; the
    // check above has bounded it by the file's own size.
    const QSize size = reader.size();
    const qint64 megabytes = qint64{size.width()} * size.height() * 4 / (1 << 20) + 1;
    QImageReader::setAllocationLimit(static_cast<int>(std::max<qint64>(megabytes, 256)));
    const QImage picture = reader.read();
    if (picture.isNull()) throw platform::EInvalidGraphic();
    // Stretched to the window once, so a large picture is not kept at its full size.
    image1_->setPixmap(QPixmap::fromImage(
        picture.scaled(forms::kMainDesign.clientWidth, forms::kMainDesign.clientHeight,
                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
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
