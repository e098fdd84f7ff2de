#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string_view>

#include "platform/system/errors.h"

// What the terminal programs share about their standard streams and failures.
namespace tool {

// A failure of the standard streams themselves: output that could not be written, input that
// could not be read. The message says which ("write error: ...").
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fails with StreamError unless the stream took everything written to it; a failed write ends
// the run as grep's does.
void checkWritten(std::ostream& out);

// Everything left on the stream, handed to `take` a piece at a time as it is read, so that it is
// never held whole; `take` stops the reading by failing. Fails with StreamError when the stream
// cannot be read.
void readPieces(std::istream& in, const std::function<void(std::string_view)>& take);

// Reports a failure as the error box words it, after "PROGRAM: ", once what was printed before
// it has gone out.
void report(std::string_view program, std::ostream& out, std::ostream& err,
            const platform::Exception& failure);

}  // namespace tool
