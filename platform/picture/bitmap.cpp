#include "platform/picture/bitmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "platform/files/file_reader.h"
#include "platform/system/errors.h"

namespace platform {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr int64_t kMaxSide = 1 << 15;

uint32_t read16(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

uint32_t read32(std::string_view b, size_t at) {
    return read16(b, at) | read16(b, at + 2) << 16;
}

void require(bool condition) {
    if (!condition) throw EInvalidGraphic();
}

// What the headers of a checked bitmap say.
struct BitmapHeader {
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    uint32_t width = 0;
    uint32_t height = 0;   // rows
    bool topDown = false;  // rows stored top row first, rather than bottom row first
    uint32_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint64_t colours = 0;     // palette entries, for eight bits a pixel or fewer
    uint64_t tables = 0;      // bytes of colour masks and palette between the headers and pixels
    uint64_t pixelBytes = 0;  // the pixel data the headers promise, from pixelOffset on
};

// What the headers at the start of `head` say, after checking that they are sound on their own:
// only the file and info headers need be there, not what follows them.
BitmapHeader parsedHeader(std::string_view head) {
    require(head.size() >= kFileHeaderSize + 12 && head.substr(0, 2) == "BM");
    BitmapHeader h;
    h.pixelOffset = read32(head, 10);
    h.infoSize = read32(head, kFileHeaderSize);
    const uint32_t infoSize = h.infoSize;
    require(infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 ||
            infoSize == 108 || infoSize == 124);
    require(head.size() >= kFileHeaderSize + infoSize);

    int64_t width = 0;
    int64_t height = 0;  // negative for rows stored top row first
    uint32_t planes = 0;
    uint32_t coloursUsed = 0;
    if (infoSize == 12) {
        width = read16(head, 18);
        height = read16(head, 20);
        planes = read16(head, 22);
        h.bitCount = read16(head, 24);
    } else {
        width = static_cast<int32_t>(read32(head, 18));
        height = static_cast<int32_t>(read32(head, 22));
        planes = read16(head, 26);
        h.bitCount = read16(head, 28);
        h.compression = read32(head, 30);
        h.imageSize = read32(head, 34);
        coloursUsed = read32(head, 46);
    }
    h.topDown = height < 0;
    if (h.topDown) height = -height;
    const uint32_t bitCount = h.bitCount;
    require(width > 0 && width <= kMaxSide && height > 0 && height <= kMaxSide && planes == 1);
    h.width = static_cast<uint32_t>(width);
    h.height = static_cast<uint32_t>(height);
    require(bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
            bitCount == 32);
    // Between the headers and the pixels: the three colour masks of a bit-field picture with
    // the short info header, and the palette of a picture of eight bits or fewer.
    h.tables = h.compression == 3 && infoSize == 40 ? 12 : 0;
    if (bitCount <= 8) {
        h.colours = coloursUsed != 0 ? coloursUsed : uint64_t{1} << bitCount;
        require(h.colours <= uint64_t{1} << bitCount);
        h.tables += h.colours * (infoSize == 12 ? 3 : 4);
    }
    require(h.pixelOffset >= kFileHeaderSize + infoSize + h.tables);

    switch (h.compression) {
        case 3:  // bit fields, which only pictures of 16 and 32 bits a pixel have
            require(bitCount == 16 || bitCount == 32);
            [[fallthrough]];
        case 0:  // uncompressed
            h.pixelBytes = (uint64_t{h.width} * bitCount + 31) / 32 * 4 * h.height;
            break;
        case 1:  // run-length encoded, 8 bits
        case 2:  // run-length encoded, 4 bits
            // Runs are stored bottom row first: a top-down picture cannot be run-length encoded.
            require(bitCount == (h.compression == 1 ? 8u : 4u) && !h.topDown && h.imageSize > 0);
            h.pixelBytes = h.imageSize;
            break;
        default:
            require(false);
    }
    require(h.pixelOffset + h.pixelBytes <= kMaxBitmapBytes);
    return h;
}

// The headers of `bytes`, after checking that they are sound and that the pixel data they
// promise is all there.
BitmapHeader checkedHeader(std::string_view bytes) {
    const BitmapHeader h = parsedHeader(bytes);
    require(h.pixelOffset <= bytes.size() && h.pixelBytes <= bytes.size() - h.pixelOffset);
    return h;
}

// Decodes a run-length stream, handing what it gives to `run` as (x, y, count, even, odd):
// `count` pixels of row y from x on, palette index `even` at x, x + 2, ... and `odd` between;
// y counted from the bottom row as in the file. Each pixel is given at most once, and pixels the
// runs leave out never: the stream's length bounds the work, whatever the picture's size.
template <typename Run>
class RunDecoder {
public:
    RunDecoder(std::string_view stream, bool fourBits, uint32_t width, uint32_t height, Run run)
        : stream_(stream), fourBits_(fourBits), width_(width), height_(height), run_(run) {}

    void decode() {
        while (at_ + 2 <= stream_.size()) {
            const auto count = byte(at_);
            const auto value = byte(at_ + 1);
            at_ += 2;
            if (count > 0) {
                if (fourBits_) {
                    put(count, nibble(value, 0), nibble(value, 1));
                } else {
                    put(count, value, value);
                }
            } else if (value == 0) {  // end of row
                x_ = 0;
                ++y_;
            } else if (value == 1) {  // end of picture
                return;
            } else if (value == 2) {  // move right and up
                require(at_ + 2 <= stream_.size());
                x_ += byte(at_);
                y_ += byte(at_ + 1);
                at_ += 2;
                require(x_ <= width_ && y_ <= height_);
            } else {  // `value` pixels as they are, padded to a whole 16-bit word
                const uint32_t bytes = fourBits_ ? (value + 1) / 2 : value;
                require(at_ + bytes <= stream_.size());
                for (uint32_t k = 0; k < value; ++k) {
                    const uint32_t index = fourBits_ ? nibble(byte(at_ + k / 2), k) : byte(at_ + k);
                    put(1, index, index);
                }
                at_ += bytes + (bytes & 1);
            }
        }
    }

private:
    uint32_t byte(size_t at) const { return static_cast<unsigned char>(stream_[at]); }
    static uint32_t nibble(uint32_t pair, uint32_t k) {
        return k % 2 == 0 ? pair >> 4 : pair & 0xF;
    }

    // Positions only ever move right or up, so no pixel is given twice.
    void put(uint32_t count, uint32_t even, uint32_t odd) {
        require(count <= width_ - x_ && y_ < height_);
        run_(x_, y_, count, even, odd);
        x_ += count;
    }

    std::string_view stream_;
    bool fourBits_;
    uint32_t width_;
    uint32_t height_;
    Run run_;
    size_t at_ = 0;
    uint32_t x_ = 0;
    uint32_t y_ = 0;
};

// How one axis of a picture maps onto the axis it is drawn at. Shrinking, each source index
// counts in the one cell it falls in; enlarging, each shown index takes the source index nearest
// its centre, so that one source index may be shown several times. Either way a shown index
// takes a run of source indices, and a source index a run of shown ones.
struct Axis {
    std::vector<uint32_t> start;  // by shown index: the first source index it takes
    std::vector<uint32_t> stop;   // by shown index: one past the last
    std::vector<uint32_t> first;  // by source index: the first shown index it counts in
    std::vector<uint32_t> end;    // by source index: one past the last

    uint32_t count(uint32_t shown) const { return stop[shown] - start[shown]; }
};

Axis mapAxis(uint32_t source, uint32_t shown) {
    Axis axis{std::vector<uint32_t>(shown), std::vector<uint32_t>(shown),
              std::vector<uint32_t>(source), std::vector<uint32_t>(source)};
    for (uint32_t d = 0; d < shown; ++d) {
        if (source >= shown) {  // the s with s * shown / source == d
            axis.start[d] = static_cast<uint32_t>((uint64_t{d} * source + shown - 1) / shown);
            axis.stop[d] = static_cast<uint32_t>((uint64_t{d + 1} * source + shown - 1) / shown);
        } else {  // the s nearest d's centre; every s is some d's
            axis.start[d] =
                static_cast<uint32_t>((uint64_t{d} * 2 + 1) * source / (uint64_t{shown} * 2));
            axis.stop[d] = axis.start[d] + 1;
        }
        for (uint32_t s = axis.start[d]; s < axis.stop[d]; ++s) {
            if (axis.end[s] == 0) axis.first[s] = d;
            axis.end[s] = d + 1;
        }
    }
    return axis;
}

// Sums a picture's pixels, given a run or a row at a time in any order, into the cells they are
// shown in. Its memory is that of the picture shown, plus a few words per source row and column.
class Scaler {
public:
    Scaler(uint32_t sourceWidth, uint32_t sourceHeight, uint32_t width, uint32_t height)
        : columns_(mapAxis(sourceWidth, width)),
          rows_(mapAxis(sourceHeight, height)),
          width_(width),
          height_(height),
          cells_(size_t{width} * height) {}

    // `count` pixels of source row y (counted from the top) from x on: colour `even` at x, x + 2,
    // ... and `odd` between. Its cost is the cells it covers, not its length.
    void addRun(uint32_t x, uint32_t y, uint32_t count, uint32_t even, uint32_t odd) {
        const uint32_t stopX = x + count;
        for (uint32_t column = columns_.first[x]; column < columns_.end[stopX - 1]; ++column) {
            const uint32_t from = std::max(x, columns_.start[column]);
            const uint32_t to = std::min(stopX, columns_.stop[column]);
            const uint32_t evens = (to - from + ((from - x) % 2 == 0 ? 1 : 0)) / 2;
            Sum sum;
            sum.add(even, evens);
            sum.add(odd, to - from - evens);
            addToRows(y, column, sum, to - from);
        }
    }

    // The whole of source row y (counted from the top), pixel x of colour colourAt(x).
    template <typename ColourAt>
    void addRow(uint32_t y, ColourAt colourAt) {
        for (uint32_t column = 0; column < width_; ++column) {
            // Summed in place: a running sum kept in memory would wait on its own last store.
            uint32_t red = 0;
            uint32_t green = 0;
            uint32_t blue = 0;
            for (uint32_t x = columns_.start[column]; x < columns_.stop[column]; ++x) {
                const uint32_t rgb = colourAt(x);
                red += rgb >> 16 & 0xFF;
                green += rgb >> 8 & 0xFF;
                blue += rgb & 0xFF;
            }
            addToRows(y, column, Sum{red, green, blue}, columns_.count(column));
        }
    }

    // The picture shown, each cell's average; the source pixels never added count as `missing`.
    // Left-out pixels are counted, not visited, so a picture of few runs costs what is shown.
    Raster finish(uint32_t missing) const {
        Raster raster{static_cast<int>(width_), static_cast<int>(height_),
                      std::vector<uint32_t>(cells_.size())};
        for (uint32_t row = 0; row < height_; ++row) {
            for (uint32_t column = 0; column < width_; ++column) {
                const size_t at = size_t{row} * width_ + column;
                const Cell& cell = cells_[at];
                const uint64_t expected = uint64_t{columns_.count(column)} * rows_.count(row);
                const uint64_t left = expected - cell.counted;
                auto average = [&](uint64_t sum, int shift) {
                    const uint64_t total = sum + left * (missing >> shift & 0xFF);
                    return static_cast<uint32_t>((total + expected / 2) / expected) << shift;
                };
                raster.pixels[at] = 0xFF000000 | average(cell.red, 16) | average(cell.green, 8) |
                                    average(cell.blue, 0);
            }
        }
        return raster;
    }

private:
    // The sums of some pixels of one source row: at most 32768 of 255 each.
    struct Sum {
        uint32_t red = 0;
        uint32_t green = 0;
        uint32_t blue = 0;

        void add(uint32_t rgb, uint32_t times = 1) {
            red += (rgb >> 16 & 0xFF) * times;
            green += (rgb >> 8 & 0xFF) * times;
            blue += (rgb & 0xFF) * times;
        }
    };

    // The sums of a shown pixel's cell, and how many source pixels they hold.
    struct Cell {
        uint64_t red = 0;
        uint64_t green = 0;
        uint64_t blue = 0;
        uint64_t counted = 0;
    };

    void addToRows(uint32_t y, uint32_t column, const Sum& sum, uint32_t pixels) {
        for (uint32_t row = rows_.first[y]; row < rows_.end[y]; ++row) {
            Cell& cell = cells_[size_t{row} * width_ + column];
            cell.red += sum.red;
            cell.green += sum.green;
            cell.blue += sum.blue;
            cell.counted += pixels;
        }
    }

    Axis columns_;
    Axis rows_;
    uint32_t width_;
    uint32_t height_;
    std::vector<Cell> cells_;
};

// Puts a picture's pixels, given a run or a row at a time in any order, where they are shown
// when it is drawn at its own size: nothing to average, so no sums are kept.
class Copier {
public:
    Copier(uint32_t width, uint32_t height)
        : raster_{static_cast<int>(width), static_cast<int>(height),
                  std::vector<uint32_t>(size_t{width} * height)} {}

    void addRun(uint32_t x, uint32_t y, uint32_t count, uint32_t even, uint32_t odd) {
        uint32_t* row = rowAt(y);
        for (uint32_t k = 0; k < count; ++k) row[x + k] = kOpaque | (k % 2 == 0 ? even : odd);
    }

    template <typename ColourAt>
    void addRow(uint32_t y, ColourAt colourAt) {
        uint32_t* row = rowAt(y);
        for (uint32_t x = 0; x < static_cast<uint32_t>(raster_.width); ++x) {
            row[x] = kOpaque | colourAt(x);
        }
    }

    // The picture, pixels never added in colour `missing`: only those are still transparent.
    Raster finish(uint32_t missing) {
        for (uint32_t& pixel : raster_.pixels) {
            if (pixel == 0) pixel = kOpaque | missing;
        }
        return std::move(raster_);
    }

private:
    static constexpr uint32_t kOpaque = 0xFF000000;

    uint32_t* rowAt(uint32_t y) { return raster_.pixels.data() + size_t{y} * raster_.width; }

    Raster raster_;
};

// The colours of pixels given by bit fields: each channel's bits, taken by its mask, spread over
// 0..255. A channel of more than eight bits keeps its top eight.
class BitFields {
public:
    BitFields(uint32_t red, uint32_t green, uint32_t blue)
        : channels_{Channel(red), Channel(green), Channel(blue)} {}

    uint32_t colour(uint32_t pixel) const {
        return channels_[0].value(pixel) << 16 | channels_[1].value(pixel) << 8 |
               channels_[2].value(pixel);
    }

private:
    class Channel {
    public:
        // A mask with gaps is read from its lowest set bit to its highest, gaps and all.
        explicit Channel(uint32_t mask) : mask_(mask) {
            const auto highest = static_cast<int>(std::bit_width(mask));
            const int bits = std::min(highest - std::countr_zero(mask) % 32, 8);
            shift_ = highest - bits;
            const uint32_t top = (uint32_t{1} << bits) - 1;
            for (uint32_t v = 0; v <= top && top > 0; ++v) {
                spread_[v] = static_cast<uint8_t>((v * 255 + top / 2) / top);
            }
        }

        uint32_t value(uint32_t pixel) const { return spread_[(pixel & mask_) >> shift_]; }

    private:
        uint32_t mask_;
        int shift_;
        std::array<uint8_t, 256> spread_{};
    };

    std::array<Channel, 3> channels_;
};

BitFields bitFieldsOf(std::string_view bytes, const BitmapHeader& header) {
    // The masks follow a 40-byte info header, and are within the larger ones: either way at 54.
    constexpr size_t kMasksAt = kFileHeaderSize + 40;
    if (header.compression == 3) {
        return BitFields(read32(bytes, kMasksAt), read32(bytes, kMasksAt + 4),
                         read32(bytes, kMasksAt + 8));
    }
    if (header.bitCount == 16) return BitFields(0x7C00, 0x03E0, 0x001F);
    return BitFields(0xFF0000, 0xFF00, 0xFF);
}

uint32_t read24(std::string_view b, size_t at) {
    return read16(b, at) | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16;
}

// The palette of a picture of eight bits a pixel or fewer, as 0xRRGGBB; indices it lacks are
// black.
std::array<uint32_t, 256> paletteOf(std::string_view bytes, const BitmapHeader& header) {
    std::array<uint32_t, 256> palette{};
    const size_t entry = header.infoSize == 12 ? 3 : 4;
    const size_t at = kFileHeaderSize + header.infoSize;
    for (size_t i = 0; i < header.colours; ++i) palette[i] = read24(bytes, at + i * entry);
    return palette;
}

// Hands every row of an uncompressed picture to `sink`, in the order the file holds them.
// `colourAt(row, x)` is the colour of pixel x of a row's bytes.
template <typename Sink, typename ColourAt>
void addRows(std::string_view bytes, const BitmapHeader& header, Sink& sink, ColourAt colourAt) {
    const uint32_t height = header.height;
    const size_t rowBytes = (static_cast<size_t>(header.width) * header.bitCount + 31) / 32 * 4;
    const auto* row = reinterpret_cast<const unsigned char*>(bytes.data()) + header.pixelOffset;
    for (uint32_t i = 0; i < height; ++i, row += rowBytes) {
        const uint32_t y = header.topDown ? i : height - 1 - i;
        sink.addRow(y, [&](uint32_t x) { return colourAt(row, x); });
    }
}

// The checked picture's pixels, each handed to `sink` once, and the sink's finished picture.
template <typename Sink>
Raster decodeInto(std::string_view bytes, const BitmapHeader& header, Sink sink) {
    const uint32_t sourceWidth = header.width;
    const uint32_t sourceHeight = header.height;
    const std::array<uint32_t, 256> palette = paletteOf(bytes, header);

    if (header.compression == 1 || header.compression == 2) {
        RunDecoder runs(bytes.substr(header.pixelOffset, header.imageSize), header.compression == 2,
                        sourceWidth, sourceHeight,
                        [&](uint32_t x, uint32_t y, uint32_t count, uint32_t even, uint32_t odd) {
                            sink.addRun(x, sourceHeight - 1 - y, count, palette[even],
                                        palette[odd]);
                        });
        runs.decode();
        return sink.finish(palette[0]);
    }

    using Row = const unsigned char*;
    switch (header.bitCount) {
        case 1:
            addRows(bytes, header, sink,
                    [&](Row row, uint32_t x) { return palette[row[x / 8] >> (7 - x % 8) & 1]; });
            break;
        case 4:
            addRows(bytes, header, sink, [&](Row row, uint32_t x) {
                return palette[row[x / 2] >> (x % 2 == 0 ? 4 : 0) & 0xF];
            });
            break;
        case 8:
            addRows(bytes, header, sink, [&](Row row, uint32_t x) { return palette[row[x]]; });
            break;
        case 16: {
            const BitFields fields = bitFieldsOf(bytes, header);
            addRows(bytes, header, sink, [&](Row row, uint32_t x) {
                return fields.colour(row[2 * x] | uint32_t{row[2 * x + 1]} << 8);
            });
            break;
        }
        case 24:
            addRows(bytes, header, sink, [](Row row, uint32_t x) {
                return row[3 * x] | uint32_t{row[3 * x + 1]} << 8 | uint32_t{row[3 * x + 2]} << 16;
            });
            break;
        default: {  // 32, the only size left
            const BitFields fields = bitFieldsOf(bytes, header);
            addRows(bytes, header, sink, [&](Row row, uint32_t x) {
                return fields.colour(row[4 * x] | uint32_t{row[4 * x + 1]} << 8 |
                                     uint32_t{row[4 * x + 2]} << 16 |
                                     uint32_t{row[4 * x + 3]} << 24);
            });
        }
    }
    return sink.finish(0);
}

}  // namespace

Bytes readBitmap(const std::string& name) {
    FileReader file(name, UINT64_MAX);
    // Enough for the largest headers; a file shorter than its own headers is refused by them.
    constexpr size_t kLongestHeaders = kFileHeaderSize + 124;
    const auto fill = [&file](Bytes& bytes, size_t from) {
        while (from < bytes.size()) {
            const size_t got = file.read(bytes.data() + from, bytes.size() - from);
            if (got == 0) break;  // cut short meanwhile
            from += got;
        }
        bytes.resize(from);
    };
    Bytes bytes(static_cast<size_t>(std::min<uint64_t>(file.size(), kLongestHeaders)));
    fill(bytes, 0);
    const BitmapHeader header = parsedHeader(std::string_view(bytes.data(), bytes.size()));
    // Only what the headers say the picture takes, which the cap keeps small: bytes past it
    // are never read, however many there are. A file shorter than that is read whole and
    // refused when it is checked.
    const size_t had = bytes.size();
    const auto needed =
        static_cast<size_t>(std::min(file.size(), header.pixelOffset + header.pixelBytes));
    bytes.resize(needed);
    fill(bytes, std::min(had, needed));
    return bytes;
}

Raster scaledBitmap(std::string_view bytes, int width, int height) {
    if (width < 1 || height < 1) throw std::invalid_argument("A picture is drawn at 1 x 1 or more");
    const BitmapHeader header = checkedHeader(bytes);
    const uint32_t sourceWidth = header.width;
    const uint32_t sourceHeight = header.height;
    const auto shownWidth = static_cast<uint32_t>(width);
    const auto shownHeight = static_cast<uint32_t>(height);
    if (shownWidth == sourceWidth && shownHeight == sourceHeight) {
        return decodeInto(bytes, header, Copier(shownWidth, shownHeight));
    }
    return decodeInto(bytes, header, Scaler(sourceWidth, sourceHeight, shownWidth, shownHeight));
}

}  // namespace platform
