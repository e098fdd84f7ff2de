#include <windows.h>

#include "errors.h"
#include "file_io.h"
#include "folder.h"
#include "windows_text.h"

namespace platform {

void changeFolder(const std::string& name) {
    if (!::SetCurrentDirectoryW(windows::toUtf16(name).c_str()))
        throw EFOpenError(fullPath(name), windows::reason(::GetLastError()));
}

}  // namespace platform
