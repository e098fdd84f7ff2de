// Any bytes as the position file: reading moves the window by the lines that are numbers, up to
// the first failure, and fails only with the system's exceptions; writing then puts the two
// numbers on lines 1 and 2 and keeps every later line as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/system/errors.h"
#include "platform/text/line_list.h"
#include "platform/text/str_to_int.h"
#include "position/position_file.h"

namespace {

// The position file, and the file a link in its place points at, both in the work folder.
const std::string& positionFile() {
    static const std::string name = fuzz::workFile(position::kFileName);
    return name;
}

const std::string& targetFile() {
    static const std::string name = fuzz::workFile("target.qj");
    return name;
}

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

Outcome read(position::PositionFile& file) {
    FakeWindow window;
    Outcome outcome;
    try {
        file.read(window);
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
        std::filesystem::remove(positionFile());
        position::PositionFile file(positionFile());
        fuzz::check(read(file) == Outcome{}, "a missing file did something");
        fuzz::check(file.konum().count() == 0, "a missing file loaded lines");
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

// Saves the position one of the ways a close can meet the file, chosen by `way`: after reading
// it, without having read it (creation stopped first), through a symbolic link, and onto a
// read-only file, which must fail and keep the file. Ends with `saved` in the file.
void saveOneWay(unsigned way, position::PositionFile& file, int left, int top,
                std::string_view original, const std::string& saved) {
    switch (way % 4) {
        case 0:
            file.write(left, top);
            break;
        case 1: {
            position::PositionFile unread(positionFile());
            unread.write(left, top);
            break;
        }
        case 2: {
            std::filesystem::rename(positionFile(), targetFile());
            // A link as a user would make it, relative to the folder it is in.
            std::filesystem::create_symlink("target.qj", positionFile());
            file.write(left, top);
            fuzz::check(std::filesystem::is_symlink(positionFile()), "the link was replaced");
            fuzz::check(fuzz::readBytes(targetFile()) == saved, "the link's target was not saved");
            std::filesystem::remove(positionFile());
            std::filesystem::rename(targetFile(), positionFile());
            break;
        }
        default: {
            std::filesystem::permissions(positionFile(), std::filesystem::perms::owner_read);
            bool refused = false;
            try {
                file.write(left, top);
            } catch (const platform::EFCreateError&) {
                refused = true;
            }
            fuzz::check(refused, "a read-only file was written");
            fuzz::check(fuzz::readBytes(positionFile()) == original, "a read-only file changed");
            std::filesystem::permissions(positionFile(), std::filesystem::perms::owner_all);
            file.write(left, top);
            break;
        }
    }
    fuzz::check(fuzz::readBytes(positionFile()) == saved, "the written file is not as expected");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkMissingFileOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::writeBytes(positionFile(), text);
    const std::vector<std::string> lines = fuzz::splitLines(text);

    position::PositionFile file(positionFile());
    fuzz::check(read(file) == expectedReading(lines), "reading applied or failed differently");
    fuzz::check(fuzz::linesOf(file.konum()) == lines, "the position list is not the file's lines");

    // Written and read back: the two numbers, then the file's own lines from the third on.
    const int left = numberFrom(text, 0);
    const int top = numberFrom(text, size / 2);
    std::vector<std::string> written = {std::to_string(left), std::to_string(top)};
    if (lines.size() > 2) written.insert(written.end(), lines.begin() + 2, lines.end());
    std::string bytes;
    for (const std::string& line : written) bytes += line + "\r\n";
    saveOneWay(size == 0 ? 0 : static_cast<unsigned char>(text[size - 1]), file, left, top, text,
               bytes);

    position::PositionFile again(positionFile());
    fuzz::check(read(again) == Outcome{left, top, ""}, "the written position does not read back");
    fuzz::check(fuzz::linesOf(again.konum()) == written, "the written lines do not read back");
    return 0;
}
