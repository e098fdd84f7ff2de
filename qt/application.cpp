#include "qt/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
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
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/marudin-%1.png").arg(size), QSize(size, size));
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
