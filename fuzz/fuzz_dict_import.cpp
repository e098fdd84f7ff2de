// Any text to marudin-dict import, in-process: it is refused with one line that names its place,
// "fuzz.tsv:LINE:COLUMN: ...", or it becomes a pair that export turns back into text, which
// import turns into the same files again, and that check reads through, a finding a line.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_common.h"
#include "lookup/direction.h"
#include "platform/system/errors.h"
#include "tool/dictionary_file.h"
#include "tool/pair_check.h"
#include "tool/tsv_export.h"
#include "tool/tsv_import.h"

namespace {

// An empty text fails too, and so does a line end at the very end.
bool isOneLine(std::string_view text) {
    return !text.empty() && text.find('\n') == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tool::PairBytes pair;
    try {
        // A refusal is a valid outcome and ends the run early; an exception of another type is not
        // caught and stops the fuzzer.
        pair = tool::importTsv(text, "fuzz.tsv");
    } catch (const platform::ELineError& refused) {
        const std::string_view message = refused.what();
        fuzz::check(message.starts_with("fuzz.tsv:") && isOneLine(message),
                    "a refusal that does not name its place on one line");
        return 0;
    }

    const lookup::Direction& direction = lookup::kDirections[0];
    // The work folder is shared by all runs of the process, so both files are overwritten before
    // readPair() looks for them under the same direction's names.
    fuzz::writeBytes(fuzz::workFile(direction.wordFile), pair.words);
    fuzz::writeBytes(fuzz::workFile(direction.meaningFile), pair.meanings);
    const tool::PairFiles files = tool::readPair(direction, fuzz::workDir().string());
    std::string exported;
    try {
        exported = tool::exportTsv(files);
    } catch (const platform::ELineError&) {
        fuzz::fail("export refused a pair that import made");
    }
    tool::PairBytes again;
    try {
        again = tool::importTsv(exported, "exported");
    } catch (const platform::ELineError&) {
        fuzz::fail("import refused what export printed");
    }
    // The pairs are compared, not the texts: export need not reproduce the input, but its text
    // must import to the same bytes.
    fuzz::check(again.words == pair.words && again.meanings == pair.meanings,
                "import of export's text gave other files");

    std::ostringstream out;
    // Findings are allowed for an imported pair; what is checked is the shape of the report and
    // its count.
    const size_t findings = tool::checkPair(files, out);
    const std::string report = out.str();
    size_t lines = 0;
    // Two findings of 30 bytes each, line ends included, take `at` through 0, 30 and 60 and leave
    // `lines` at 2. An empty report skips the loop and must go with a count of 0.
    for (size_t at = 0; at < report.size(); ++lines) {
        const size_t end = report.find('\n', at);
        // This must come before `end + 1`: npos would wrap to 0 there and start the report over
        // without end.
        fuzz::check(end != std::string::npos, "a finding without its line end");
        fuzz::check(std::string_view(report).substr(at).starts_with(fuzz::workDir().string()),
                    "a finding that does not start with its file");
        at = end + 1;
    }
    fuzz::check(lines == findings, "a finding count other than the report's lines");
    return 0;
}
