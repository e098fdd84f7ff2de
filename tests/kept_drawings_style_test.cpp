#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The largest difference in any colour channel of any pixel, or -1 when the sizes differ.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            for (const int shift : {0, 8, 16, 24}) {
                largest = std::max(largest,
                                   std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            }
        }
    }
    return largest;
}

// Antialiased edges drawn onto a kept picture and then onto the window may round a shade apart
// from those drawn onto the window at once.
constexpr int kRounding = 2;

// One widget drawn by the application's style, which keeps its drawings, and its twin drawn by
// the style it stands on, each step applied to both.
template <typename Widget>
class Twins {
public:
    Twins()
        : plainStyle_(QStyleFactory::create(
              qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name())) {
        plain_.setStyle(plainStyle_.get());
    }

    using Steps = std::vector<std::pair<const char*, std::function<void(Widget&)>>>;

    // Does each step to both, in turn, and expects their drawings alike after each.
    void expectAlikeAfterEach(const Steps& steps) {
        for (const auto& [name, step] : steps) {
            step(kept_);
            step(plain_);
            const int difference =
                largestDifference(kept_.grab().toImage(), plain_.grab().toImage());
            EXPECT_GE(difference, 0) << name;
            EXPECT_LE(difference, kRounding) << name;
        }
    }

private:
    std::unique_ptr<QStyle> plainStyle_;
    Widget kept_;
    Widget plain_;
};

}  // namespace

TEST(KeptDrawingsStyleTest, ALineEditLooksAsItsStyleDrawsItInEveryState) {
    ASSERT_NE(qobject_cast<QProxyStyle*>(QApplication::style()), nullptr);
    Twins<QLineEdit> edits;
    edits.expectAlikeAfterEach({
        {"a short box", [](QLineEdit& e) { e.resize(120, 24); }},
        {"with text", [](QLineEdit& e) { e.setText("kelime"); }},
        {"wider", [](QLineEdit& e) { e.resize(300, 24); }},
        {"taller", [](QLineEdit& e) { e.resize(300, 40); }},
        {"read only", [](QLineEdit& e) { e.setReadOnly(true); }},
        {"disabled", [](QLineEdit& e) { e.setEnabled(false); }},
        {"enabled again", [](QLineEdit& e) { e.setEnabled(true); }},
        {"without a frame", [](QLineEdit& e) { e.setFrame(false); }},
        {"other colours",
         [](QLineEdit& e) {
             QPalette palette = e.palette();
             palette.setColor(QPalette::Base, Qt::yellow);
             e.setPalette(palette);
         }},
    });
}

TEST(KeptDrawingsStyleTest, AScrollBarShowsItsSliderWhereverItIs) {
    Twins<QScrollBar> bars;
    bars.expectAlikeAfterEach({
        {"a short range",
         [](QScrollBar& b) {
             b.resize(16, 200);
             b.setRange(0, 10);
         }},
        {"the middle", [](QScrollBar& b) { b.setValue(5); }},
        {"the end", [](QScrollBar& b) { b.setValue(10); }},
        {"a long range at its start",
         [](QScrollBar& b) {
             b.setRange(0, 1'000'000);
             b.setValue(0);
         }},
        {"a longer one", [](QScrollBar& b) { b.setRange(0, 9'000'000); }},
        {"near its end", [](QScrollBar& b) { b.setValue(8'000'000); }},
        {"a larger page",
         [](QScrollBar& b) {
             b.setRange(0, 20);
             b.setPageStep(15);
         }},
        {"held down", [](QScrollBar& b) { b.setSliderDown(true); }},
        {"let go", [](QScrollBar& b) { b.setSliderDown(false); }},
        {"taller", [](QScrollBar& b) { b.resize(16, 320); }},
        {"disabled", [](QScrollBar& b) { b.setEnabled(false); }},
        {"lying down",
         [](QScrollBar& b) {
             b.setEnabled(true);
             b.setOrientation(Qt::Horizontal);
             b.resize(200, 16);
         }},
        {"right to left", [](QScrollBar& b) { b.setLayoutDirection(Qt::RightToLeft); }},
    });
}
