/*
 * Turns the silent error state of standard streams into StreamError, with errno's reason or EIO
 * when errno is 0, and prints platform failures after flushing earlier output.
 */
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

void readPieces(std::istream& in, const std::function<void(std::string_view)>& take) {
    std::string block(std::size_t{256} << 10, '\0');
    errno = 0;
    // The last read usually comes up short and fails, yet gcount still tells what arrived: 300 KiB
    // is handed over as 256 and then 44.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        take(std::string_view(block.data(), static_cast<size_t>(in.gcount())));
    }
    if (in.bad()) {
        const int error = errno != 0 ? errno : EIO;
        throw StreamError("read error: " + platform::systemReason(error));
    }
}

void report(std::string_view program, std::ostream& out, std::ostream& err,
            const platform::Exception& failure) {
    // Flushed first so that, on a shared terminal, the message follows the results printed before
    // the failure.
    out.flush();
    err << program << ": " << platform::shownText(failure.message()) << '\n';
}

}  // namespace tool
