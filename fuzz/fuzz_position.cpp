// Any bytes as the position file: reading moves the window by the lines that are numbers, up to
// the first failure, and fails only with the system's exceptions; writing then puts the two
// numbers on lines 1 and 2 and keeps every later line as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "fuzz_common.h"
#include "line_list.h"
#include "position_file.h"
#include "str_to_int.h"

namespace {

struct FakeWindow : position::Movable {
    void setLeft(int value) override {
        fuzz::check(!left && !top, "left set twice or after top");
        left = value;
    }
    void setTop(int value) override {
        fuzz::check(left && !top, "top set before left or twice");
        top = value;
    }
    std::optional<int> left;
    std::optional<int> top;
};

// What reading a file of these lines does: the numbers it applies and the failure it stops at.
struct Outcome {
    std::optional<int> left;
    std::optional<int> top;
    std::string error;
};

Outcome expectedReading(const std::vector<std::string>& lines) {
    Outcome outcome;
    std::optional<int>* const targets[] = {&outcome.left, &outcome.top};
    for (size_t i = 0; i < 2; ++i) {
        if (i >= lines.size()) {
            outcome.error = "List index out of bounds (" + std::to_string(i) + ")";
            return outcome;
        }
        try {
            *targets[i] = platform::strToInt(lines[i]);
        } catch (const platform::EConvertError& e) {
            outcome.error = e.message();
            return outcome;
        }
    }
    return outcome;
}

Outcome read(lookup::LineList& konum) {
    FakeWindow window;
    Outcome outcome;
    try {
        position::readPosition(konum, window);
    } catch (const platform::Exception& e) {
        outcome.error = e.message();
        fuzz::check(!outcome.error.empty(), "a failure without a message");
    } catch (...) {
        fuzz::fail("readPosition failed with something other than the system's exceptions");
    }
    outcome.left = window.left;
    outcome.top = window.top;
    return outcome;
}

bool operator==(const Outcome& a, const Outcome& b) {
    return a.left == b.left && a.top == b.top && a.error == b.error;
}

// A missing file is the first run: nothing moves, nothing is loaded, nothing fails.
void checkMissingFileOnce() {
    static const bool checked = [] {
        std::filesystem::remove(position::kFileName);
        lookup::LineList konum;
        fuzz::check(read(konum) == Outcome{}, "a missing file did something");
        fuzz::check(konum.count() == 0, "a missing file loaded lines");
        return true;
    }();
    (void)checked;
}

int numberFrom(std::string_view text, size_t from) {
    uint32_t value = 0;
    for (size_t i = from; i < text.size() && i < from + 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(text[i]);
    }
    return static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InWorkDir inWorkDir;
    checkMissingFileOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::writeBytes(position::kFileName, text);
    const std::vector<std::string> lines = fuzz::splitLines(text);

    lookup::LineList konum;
    fuzz::check(read(konum) == expectedReading(lines), "reading applied or failed differently");
    fuzz::check(fuzz::linesOf(konum) == lines, "the position list is not the file's lines");

    // Written and read back: the two numbers, then the file's own lines from the third on.
    const int left = numberFrom(text, 0);
    const int top = numberFrom(text, size / 2);
    position::writePosition(konum, left, top);
    std::vector<std::string> written = {std::to_string(left), std::to_string(top)};
    if (lines.size() > 2) written.insert(written.end(), lines.begin() + 2, lines.end());
    std::string bytes;
    for (const std::string& line : written) bytes += line + "\r\n";
    fuzz::check(fuzz::readBytes(position::kFileName) == bytes,
                "the written file is not as expected");

    lookup::LineList again;
    fuzz::check(read(again) == Outcome{left, top, ""}, "the written position does not read back");
    fuzz::check(fuzz::linesOf(again) == written, "the written lines do not read back");
    return 0;
}
