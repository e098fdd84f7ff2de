#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Where an open file or folder really is, for checking what was opened rather than the name it
// was opened by: a link, junction or mount point anywhere in a name can lead somewhere else.
namespace platform::windows {

// The final path of what `handle` is open on, as the system gives it ("\\?\C:\...",
// "\\?\UNC\server\share\..."), or "" when it does not say.
std::wstring finalPath(HANDLE handle);

// Whether `file` lies in `folder` or below it. Both are final paths or paths as users write them:
// the "\\?\" and "\\?\UNC\" prefixes, the separator used, trailing separators and case make no
// difference, and "C:\dict" does not hold "C:\dictionary\x".
bool liesWithin(std::wstring_view folder, std::wstring_view file);

}  // namespace platform::windows
