#include "forms/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/error_box.h"
#include "platform/build_info.h"
#include "platform/folders.h"

namespace forms {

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

std::optional<std::string> startFolder(const CommandLine& commandLine,
                                       std::span<const std::string> dataFolders) {
    if (!commandLine.userFolder) return commandLine.folder;
    std::string folder;
    guarded(nullptr, [&] {
        folder = platform::userFolder(platform::userEnvironment());
        const std::string source = platform::firstFolder(dataFolders);
        // Without an installed sample the folder is still made; the windows then name the files
        // it lacks.
        platform::seedFolder(folder, source,
                             source.empty() ? std::span<const char* const>()
                                            : std::span<const char* const>(platform::kSeedFiles));
    });
    if (folder.empty() || !platform::isFolder(folder)) return std::nullopt;
    return folder;
}

Windows::Windows(const std::string& folder) : main_(std::make_unique<TForm1>(folder)) {
    Form1 = main_.get();
    main_->create();
    lookup_ = std::make_unique<TForm2>(folder);
    Form2 = lookup_.get();
    lookup_->create(main_->pos());
}

Windows::~Windows() {
    Form2 = nullptr;
    lookup_.reset();
    Form1 = nullptr;
    main_.reset();
}

}  // namespace forms
