#include "tool/streams.h"

#include <cerrno>
#include <istream>
#include <ostream>

namespace tool {

void checkWritten(std::ostream& out) {
    if (!out.fail()) return;
    const int error = errno != 0 ? errno : EIO;
    throw StreamError("write error: " + platform::systemReason(error));
}

std::string readAll(std::istream& in) {
    std::string bytes;
    char block[64 << 10];
    errno = 0;
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        bytes.append(block, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        const int error = errno != 0 ? errno : EIO;
        throw StreamError("read error: " + platform::systemReason(error));
    }
    return bytes;
}

void report(std::string_view program, std::ostream& out, std::ostream& err,
            const platform::Exception& failure) {
    out.flush();
    err << program << ": " << platform::shownText(failure.message()) << '\n';
}

}  // namespace tool
