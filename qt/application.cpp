#include "qt/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include "forms/design.h"
#include "qt/kept_drawings_style.h"
#include "qt/lookup_window.h"
#include "qt/main_window.h"

namespace qtface {

Toolkit::Toolkit(const ErrorBox& errorBox) : errorBox_(errorBox) {}

std::unique_ptr<forms::MainWindowFace> Toolkit::mainWindowFace(
    forms::MainWindowEvents& events) const {
    auto face = std::make_unique<MainWindow>(events, errorBox_);
    mainWindow_ = face.get();
    return face;
}

std::unique_ptr<forms::LookupWindowFace> Toolkit::lookupWindowFace(
    forms::LookupWindowEvents& events) const {
    return std::make_unique<LookupWindow>(events, errorBox_, mainWindow_);
}

void Toolkit::reportFailure(const std::string& text) const {
    errorBox_.show(text, nullptr);
}

const ErrorBox& Toolkit::messageBox() {
    static const ErrorBox box;
    return box;
}

void setUpApplication() {
    QCoreApplication::setApplicationName(QString::fromUtf8(forms::kApplicationTitle));
    // The user's style (the desktop's, or the one asked for with -style), its panels and scroll
    // bars drawn once for each look.
    QApplication::setStyle(new KeptDrawingsStyle());
    // Every size built in; each read as the PNG it is, so that no image plugin is loaded to
    // guess its format.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"));
    while (sizes.hasNext()) {
        QImageReader reader(sizes.next(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("marudin"));
    // The toolkit's own texts (the boxes' context menus, the error box's button) in Turkish, as
    // the rest of the interface is; where the translation is not installed they stay English.
    static QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&toolkitTexts);
    }
}

}  // namespace qtface
