#include "qt/widgets.h"

#include <stdexcept>
#include <string>

namespace qtface {

void applyDesign(QWidget* window, const forms::WindowDesign& design) {
    window->setFixedSize(design.clientWidth, design.clientHeight);
    for (const forms::ControlPlace& place : design.controls) {
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(place.name),
                                                    Qt::FindDirectChildrenOnly);
        if (control == nullptr) throw std::logic_error(std::string("no control ") + place.name);
        control->setGeometry(place.left, place.top, place.width, place.height);
    }
}

QFont fontOf(const char* face, int pixelHeight, bool bold, bool italic) {
    QFont font(QString::fromLatin1(face));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setTextColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    control->setPalette(palette);
}

}  // namespace qtface
