#include "qt/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

#include "platform/build_info.h"
#include "platform/folders.h"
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
}

std::vector<std::string> installedDataFolders() {
    // In UTF-8, as the program keeps every name.
    const std::string programs = QCoreApplication::applicationDirPath().toStdString();
    return {platform::fileIn(programs, platform::build::kDataFromPrograms),
            platform::build::kConfiguredData};
}

}  // namespace qtface
