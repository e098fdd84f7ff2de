#pragma once

#include <string>

// Failures whose reason text each system words in its own way ("No such file or directory" on
// Linux, "The system cannot find the file specified" on Windows), so that code and tests that
// need the text ask for this system's wording instead of assuming one.
namespace platform {

enum class FileFailure {
    NoSuchFile,    // the file is not there
    NoSuchFolder,  // a folder on the way to it is not there
    IsAFolder,     // a folder stands where a file is read or saved
    AccessDenied,  // the file may not be opened or written
    NotAFolder,    // a file stands where a folder is wanted
};

// The reason text, trimmed as systemReason trims it.
std::string reasonText(FileFailure failure);

}  // namespace platform
