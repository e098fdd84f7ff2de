// Any bytes as a line list's text: the lines must be those of a plain byte-by-byte split (with
// every line start kept, or only some), hold no CR, LF or NUL, survive a save and a reload, and
// stay right through puts and appends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "platform/text/line_list.h"
#include "test_support/loaded_lines.h"

namespace {

using Lines = std::vector<std::string>;

void checkLines(const platform::LineList& list, const Lines& expected, const char* what) {
    fuzz::check(list.count() == static_cast<int>(expected.size()), what);
    for (int i = 0; i < list.count(); ++i) {
        const std::string_view line = list.get(i);
        fuzz::check(line == expected[static_cast<size_t>(i)], what);
        fuzz::check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos,
                    "a line holds CR, LF or NUL");
    }
}

void checkOutside(const platform::LineList& list, int index) {
    try {
        list.get(index);
    } catch (const platform::EStringListError& e) {
        fuzz::check(e.message() == "List index out of bounds (" + std::to_string(index) + ")",
                    "wrong message for a line outside the list");
        return;
    }
    fuzz::fail("get outside the list did not fail");
}

// Saved, every line is followed by CR LF; loaded again, the lines are the same.
void checkSaveAndReload(const platform::LineList& list, const Lines& expected) {
    const std::string name = (fuzz::workDir() / "lines.txt").string();
    list.save(name);
    std::string bytes;
    for (const std::string& line : expected) bytes += line + "\r\n";
    fuzz::check(fuzz::readBytes(name) == bytes, "saved bytes differ");
    platform::LineList reloaded;
    reloaded.load(name);
    checkLines(reloaded, expected, "reloaded lines differ");
}

// find gives the first line equal when case is ignored.
void checkFind(const platform::LineList& list, const Lines& expected) {
    const size_t n = std::min<size_t>(expected.size(), 24);
    for (size_t i = 0; i < n; ++i) {
        const std::string wanted = platform::cp1254::lowered(expected[i]);
        int first = -1;
        for (size_t j = 0; j < expected.size() && first < 0; ++j) {
            if (platform::cp1254::lowered(expected[j]) == wanted) first = static_cast<int>(j);
        }
        fuzz::check(list.find(expected[i]) == first, "find differs");
    }
}

// Up to `limit` bytes of `text` from `from`, without the bytes a line cannot hold.
std::string fragment(std::string_view text, size_t from, size_t limit) {
    std::string out;
    for (size_t i = from; i < text.size() && out.size() < limit; ++i) {
        if (text[i] != '\r' && text[i] != '\n' && text[i] != '\0') out.push_back(text[i]);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Lines expected = fuzz::splitLines(text);

    platform::LineList list;
    list.append("previous");
    loadLines(list, text, fuzz::workDir());
    checkLines(list, expected, "split differs from the byte-by-byte split");
    checkOutside(list, list.count());
    checkOutside(list, -1);
    checkFind(list, expected);
    checkSaveAndReload(list, expected);
    // Keeping only one line start in 2, 3 or 16, the same lines, each found from a kept one.
    for (const size_t every : {size_t{2}, size_t{3}, size_t{16}}) {
        platform::LineList sparse;
        sparse.append("previous");
        sparse.reloadSparse((fuzz::workDir() / "loaded-lines").string(), every);
        checkLines(sparse, expected, "a sparse split differs from the byte-by-byte split");
        checkOutside(sparse, sparse.count());
    }
    // Keeping each line's length and one start in 16, the same lines, found one by one and in
    // a pass.
    platform::LineList compact;
    compact.append("previous");
    compact.reloadCompact((fuzz::workDir() / "loaded-lines").string());
    checkLines(compact, expected, "a compact split differs from the byte-by-byte split");
    checkOutside(compact, compact.count());
    compact.forEachBeginning(0, expected.size(), 3, [&](size_t i, std::string_view beginning) {
        fuzz::check(beginning == std::string_view(expected[i]).substr(0, 3),
                    "a compact list's pass differs from the byte-by-byte split");
    });

    // Edits on the loaded text, whose terminators are still the file's own.
    const unsigned choice = size > 0 ? data[0] : 0;
    const size_t at = choice % (expected.size() + 1);
    const std::string replacement = (choice & 0x80) ? std::string() : fragment(text, 1, choice % 9);
    list.put(static_cast<int>(at), replacement);
    if (at == expected.size()) {
        expected.push_back(replacement);
    } else {
        expected[at] = replacement;
    }
    const size_t emptied = size % expected.size();
    list.put(static_cast<int>(emptied), "");
    expected[emptied].clear();
    const std::string appended = (choice & 0x40) ? std::string() : fragment(text, size / 2, 5);
    list.append(appended);
    expected.push_back(appended);
    try {
        list.put(list.count() + 1, "x");
        fuzz::fail("put past the end did not fail");
    } catch (const platform::EOutOfResources& e) {
        fuzz::check(e.message() == "Unable to insert a line", "wrong message for put past the end");
    }
    checkLines(list, expected, "lines differ after put and append");
    checkSaveAndReload(list, expected);
    return 0;
}
