/*
 * Changes the process-wide current directory through the wide-character call, so names need not
 * fit the local code page.
 */
#include <windows.h>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/folder.h"
#include "platform/windows_text.h"

namespace platform {

void changeFolder(const std::string& name) {
    if (!::SetCurrentDirectoryW(windows::toUtf16(name).c_str()))
        throw EFOpenError(fullPath(name), windows::reason(::GetLastError()));
}

}  // namespace platform
