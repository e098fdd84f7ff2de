// Any arguments and standard input to marudin-lookup, run in-process on a small dictionary: it
// ends with status 0, 1 or 2 and never throws; every failure it reports on standard error is one
// line after "marudin-lookup: "; and with --json and queries from standard input, it answers
// each query with exactly one line.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/system/arguments.h"
#include "tool/lookup_tool.h"

namespace {

// The input: arguments separated by NUL bytes, then, after a byte 0x01, standard input.
struct Call {
    std::vector<std::string> arguments;
    std::string input;
};

Call callOf(std::string_view data) {
    Call call;
    const size_t split = data.find('\x01');
    std::string_view words = data.substr(0, split);
    if (split != std::string_view::npos) call.input = std::string(data.substr(split + 1));
    while (!words.empty()) {
        const size_t end = words.find('\0');
        call.arguments.emplace_back(words.substr(0, end));
        if (end == std::string_view::npos) break;
        words.remove_prefix(end + 1);
    }
    return call;
}

void writeDictionaryOnce() {
    static const bool written = [] {
        fuzz::writeBytes(fuzz::workFile("idic.vux"),
                         "water\r\nstone\r\nStone\r\n\xFE"
                         "ehir\r\nst\r\n");
        // Too short for the last three words.
        fuzz::writeBytes(fuzz::workFile("edic.vux"), "nen\r\nsarn\r\n");
        fuzz::writeBytes(fuzz::workFile("eziv.vux"), "nen\r\nsarn\r\n");
        fuzz::writeBytes(fuzz::workFile("iziv.vux"), "water\r\nstone\r\n\"quoted\"\r\n");
        return true;
    }();
    (void)written;
}

size_t linesIn(const std::string& text) {
    size_t lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeDictionaryOnce();
    const Call call = callOf(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string_view> arguments(call.arguments.begin(), call.arguments.end());

    tool::lookup::Options options;
    try {
        options = tool::lookup::parseArguments(arguments);
    } catch (const platform::UsageError&) {
        return 0;
    }
    if (options.help || options.version) return 0;  // main() prints these without a lookup
    // Only the work folder's dictionary, which stands in for the current folder: another folder
    // would make the run depend on the machine.
    if (!options.dir.empty() && options.dir != ".") return 0;
    options.dir = fuzz::workDir().string();

    std::istringstream in(call.input);
    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    try {
        status = tool::lookup::run(options, in, out, err);
    } catch (...) {
        fuzz::fail("marudin-lookup let a failure out");
    }
    fuzz::check(status == 0 || status == 1 || status == 2, "an exit status outside 0, 1 and 2");
    const std::string errors = err.str();
    fuzz::check((status == 2) == !errors.empty(),
                "a failure without a message, or a message without a failure");
    for (size_t at = 0; at < errors.size();) {
        fuzz::check(std::string_view(errors).substr(at).starts_with("marudin-lookup: "),
                    "a message line without the program's name");
        const size_t end = errors.find('\n', at);
        fuzz::check(end != std::string::npos, "a message without its line end");
        at = end + 1;
    }
    if (options.json && !options.query) {
        std::istringstream queries(call.input);
        size_t count = 0;
        for (std::string line; std::getline(queries, line);) ++count;
        fuzz::check(linesIn(out.str()) == count, "--json did not answer every query with a line");
    }
    return 0;
}
