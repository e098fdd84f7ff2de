#pragma once

#include <cstdint>
#include <exception>
#include <string>

// The failures the system reports. Each class carries the exact text the error box shows, as
// UTF-8: a file's Windows-1254 text is converted where the message is made, so that nothing
// later has to guess what a message's bytes are. Handlers never catch them, only the guard
// around every event does.
namespace platform {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

// A line index outside a list.
class EStringListError : public Exception {
public:
    explicit EStringListError(long long index);
};

// A list that cannot take another line.
class EOutOfResources : public Exception {
public:
    EOutOfResources();
};

// A file that cannot be opened or read; `path` is the full path.
class EFOpenError : public Exception {
public:
    EFOpenError(const std::string& path, const std::string& reason);
};

// A file that cannot be created or written; `path` is the full path.
class EFCreateError : public Exception {
public:
    EFCreateError(const std::string& path, const std::string& reason);
};

// A text that is not an integer, given as UTF-8.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& text);
};

// A picture file that is not a valid Windows bitmap.
class EInvalidGraphic : public Exception {
public:
    EInvalidGraphic();
};

// A text that has no Windows-1254 form: a character the code page lacks (given as UTF-8 with
// its code point), or bytes that are not UTF-8 at all.
class EEncodingError : public Exception {
public:
    EEncodingError();
    EEncodingError(const std::string& character, char32_t codePoint);
};

// A line of a text that cannot be taken as it is, named by its file, its line and, where it
// matters, the character `column` (0 for the whole line); lines and columns count from 1.
class ELineError : public Exception {
public:
    ELineError(const std::string& file, std::uint64_t line, std::uint64_t column,
               const std::string& problem);
};

// No per-user folder can be named from the environment. Each system's message, naming the
// variables it looks at, is with that system's folders.
class ENoUserFolder : public Exception {
public:
    ENoUserFolder();
};

// No dictionary to open: the per-user folder, named by its full path `folder`, holds none of the
// program's files, and there is no sample to fill it with.
class ENoDictionary : public Exception {
public:
    explicit ENoDictionary(const std::string& folder);
};

// The text a failure is shown with: its message, with "." added when the last character sorts
// after "." (so "... (5)" gets none and "... directory" gets one).
std::string shownText(const std::string& message);

// The operating system's text for an errno value, without the trailing spaces, line breaks and
// full stops that would clash with the message around it.
std::string systemReason(int errnum);

// A system's reason as a message ends with it: without trailing spaces, line breaks and full
// stops.
std::string trimmedReason(std::string reason);

}  // namespace platform
