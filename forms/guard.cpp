/*
 * Runs handlers so that the exceptions caught here end as one report, in text short enough for a
 * box. The overload taking a face only wraps it in a report function and calls the other, which
 * does the catching.
 */
#include "forms/guard.h"

#include <exception>
#include <new>

#include "platform/system/errors.h"
#include "platform/text/cp1254.h"

namespace forms {
namespace {

// Where each of the text's code points starts.
std::vector<size_t> codePointStarts(const std::string& utf8) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a code point.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    return starts;
}

}  // namespace

std::string errorText(const std::string& message) {
    // A file name need not be UTF-8; its stray bytes show as replacement characters.
    const std::string text = platform::cp1254::validUtf8(platform::shownText(message));
    constexpr size_t kStart = 300;
    constexpr size_t kEnd = 100;
    const std::vector<size_t> starts = codePointStarts(text);
    if (starts.size() <= kStart + kEnd + 1) return text;
    // With 402 code points, starts[300] ends the head and starts[302] begins the tail, so two are
    // dropped and no code point is split.
    return text.substr(0, starts[kStart]) + "\u2026" + text.substr(starts[starts.size() - kEnd]);
}

bool guarded(const std::function<void(const std::string&)>& report,
             const std::function<void()>& handler) {
    try {
        handler();
        return false;
    } catch (const platform::Exception& e) {
        report(errorText(e.message()));
    } catch (const std::bad_alloc&) {
        report(errorText("Out of memory"));
    } catch (const std::exception& e) {
        report(errorText(e.what()));
    }
    return true;
}

bool guarded(WindowFace& face, const std::function<void()>& handler) {
    return guarded([&face](const std::string& text) { face.reportFailure(text); }, handler);
}

}  // namespace forms
