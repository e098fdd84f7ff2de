#pragma once

#include <QProxyStyle>

// The application's style, keeping the drawings it makes again on every keystroke: a line edit's
// panel, and a scroll bar, are drawn once for each size, state and look and then copied. Drawn
// with antialiased curves, the two edits' panels and the lists' scroll bars took a seventh of a
// keystroke's time at ten million lines, and the result list's scroll bar looks the same for
// every long list.
namespace qtface {

class KeptDrawingsStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
};

}  // namespace qtface
