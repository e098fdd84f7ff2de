#pragma once

#include <windows.h>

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

}  // namespace platform::windows
