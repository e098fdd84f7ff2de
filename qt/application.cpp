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

#include "qt/lookup_window.h"
#include "qt/main_window.h"

namespace qtface {

std::unique_ptr<forms::MainWindowFace> Toolkit::mainWindowFace(TForm1& window) const {
    return std::make_unique<MainWindow>(window);
}

std::unique_ptr<forms::LookupWindowFace> Toolkit::lookupWindowFace(TForm2& window) const {
    return std::make_unique<LookupWindow>(window);
}

void setUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Marudin"));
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
