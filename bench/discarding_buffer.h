#pragma once

#include <cstddef>
#include <streambuf>

namespace bench {

// Discards what it is given, after the stream has done all its formatting, counting the bytes:
// where a program's output goes next is the reader's business, not the benchmark's.
class DiscardingBuffer : public std::streambuf {
public:
    size_t bytes() const { return bytes_; }

protected:
    int overflow(int c) override {
        ++bytes_;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes_ += static_cast<size_t>(n);
        return n;
    }

private:
    size_t bytes_ = 0;
};

}  // namespace bench
