/*
 * Both texts come from cut(), which shortens a line before converting it, bounding the work.
 */
#include "forms/row_text.h"

#include "platform/text/cp1254.h"

namespace forms {
namespace {

std::string cut(std::string_view line, size_t bytes) {
    std::string text = platform::cp1254::toUtf8(line.substr(0, bytes));
    // A line of exactly `bytes` bytes is whole and gets no ellipsis.
    if (line.size() > bytes) text += "\u2026";
    return text;
}

}  // namespace

std::string rowText(std::string_view line) {
    return cut(line, kRowBytes);
}

std::string tipText(std::string_view line) {
    return cut(line, kTipBytes);
}

}  // namespace forms
