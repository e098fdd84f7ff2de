#include "qt/kept_drawings_style.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>

namespace qtface {

namespace {

// Whether a drawing made once can stand in for this one: drawn without scaling or turning, and
// of a size a kept picture should have.
bool keepable(const QStyleOption& option, const QPainter& painter) {
    constexpr int kLargest = 4096;
    return painter.transform().type() <= QTransform::TxTranslate && !option.rect.isEmpty() &&
           option.rect.width() <= kLargest && option.rect.height() <= kLargest;
}

// Draws with `draw`, given the option moved to the picture's corner, into a picture kept under a
// key made of `kind`, `own` (what the drawing depends on of the option's own fields) and what
// every drawing depends on: its size, state, colours, text direction and the device's pixels to
// a point. Or copies the picture kept from before.
template <typename Option, typename Draw>
void drawKept(const Option& option, QPainter* painter, const char* kind, const QString& own,
              Draw draw) {
    const qreal pixelRatio = painter->device()->devicePixelRatio();
    const QString key = QStringLiteral("marudin-%1-%2x%3-%4-%5-%6-%7-")
                            .arg(QLatin1String(kind))
                            .arg(option.rect.width())
                            .arg(option.rect.height())
                            .arg(static_cast<uint>(option.state))
                            .arg(option.palette.cacheKey())
                            .arg(static_cast<int>(option.direction))
                            .arg(pixelRatio) +
                        own;
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(option.rect.size() * pixelRatio);
        picture.setDevicePixelRatio(pixelRatio);
        picture.fill(Qt::transparent);
        Option atCorner = option;
        atCorner.rect.moveTo(0, 0);
        QPainter onPicture(&picture);
        draw(atCorner, &onPicture);
        onPicture.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(option.rect.topLeft(), picture);
}

}  // namespace

void KeptDrawingsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || frame == nullptr || !keepable(*frame, *painter)) {
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    const QString own = QStringLiteral("%1-%2-%3-%4")
                            .arg(frame->lineWidth)
                            .arg(frame->midLineWidth)
                            .arg(static_cast<int>(frame->features))
                            .arg(static_cast<int>(frame->frameShape));
    drawKept(*frame, painter, "panel", own,
             [&](const QStyleOptionFrame& atCorner, QPainter* onPicture) {
                 QProxyStyle::drawPrimitive(element, &atCorner, onPicture, widget);
             });
}

void KeptDrawingsStyle::drawComplexControl(ComplexControl control,
                                           const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr || !keepable(*bar, *painter)) {
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    // The slider's place, not the range and value behind it: a long list's scroll bar looks
    // the same whatever its length.
    const QRect slider = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget)
                             .translated(-bar->rect.topLeft());
    const QString own = QStringLiteral("%1-%2-%3-%4,%5,%6x%7")
                            .arg(static_cast<int>(bar->orientation))
                            .arg(static_cast<uint>(bar->subControls))
                            .arg(static_cast<uint>(bar->activeSubControls))
                            .arg(slider.x())
                            .arg(slider.y())
                            .arg(slider.width())
                            .arg(slider.height());
    drawKept(*bar, painter, "scrollbar", own,
             [&](const QStyleOptionSlider& atCorner, QPainter* onPicture) {
                 QProxyStyle::drawComplexControl(control, &atCorner, onPicture, widget);
             });
}

}  // namespace qtface
