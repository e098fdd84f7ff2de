#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Windows only: file handles and writing, shared by saving, seeding and their tests.
namespace platform::windows {

// Closes a handle on every path out of a function.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid()) ::CloseHandle(handle_);
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Closes now, reporting the error that a deferred write may only show here.
    bool close() {
        const BOOL closed = ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed != 0;
    }

private:
    HANDLE handle_;
};

// Writes all of `bytes`, or returns false with the system's error code left by the failing call.
bool writeAll(HANDLE file, std::string_view bytes);

// Writes `bytes` to a new file beside `target`, named after it so that a leftover is easy to
// recognise, flushed to disk and closed. Returns true with its name in `temporary`, or false
// with the system's error code set and nothing left behind; `temporary` is left empty when the
// folder refused the new file itself. Unless `folder` is empty, the new file must turn out to lie
// in that folder (a final path) or below it, or it is removed at once.
bool writeTemporaryBeside(const std::wstring& target, std::string_view bytes,
                          std::wstring& temporary, const std::wstring& folder = {});

}  // namespace platform::windows
