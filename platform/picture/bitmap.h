#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/buffer.h"

namespace platform {

// The most a picture file may need, headers, palette and pixel data together: 64 MiB. The window
// shows 398 x 146 pixels, whose 24-bit picture takes 171 KiB; 64 MiB still takes a 24-bit
// picture of 4096 x 4096 pixels, and reading it stays well under a second.
inline constexpr std::uint64_t kMaxBitmapBytes = std::uint64_t{64} << 20;

// The bitmap file `name`, read only as far as its headers say the picture needs: bytes past its
// pixel data are never read, however many the file holds. Fails with EFOpenError as readFile
// does, and with EInvalidGraphic, before the pixels are read, when the headers are not sound or
// the picture would need more than kMaxBitmapBytes. What comes back is still to be checked: a
// file cut short is read whole and refused then.
Bytes readBitmap(const std::string& name);

// A decoded picture, each pixel 0xFFRRGGBB, rows top row first.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The checked bitmap `bytes` as drawn at `width` x `height`, decoded straight into that size so
// that a picture costs memory in proportion to what is shown, never to its own size. Shrinking,
// each pixel of the picture counts once in the one cell it falls in, and the cell is the average;
// enlarging, each pixel shown is the nearest one. The axes are scaled each on their own, and at
// the picture's own size every pixel comes out as it is. Pixels a run-length picture's runs leave
// out are palette colour 0, indices past the palette black.
//
// The work is in proportion to the pixel data of an uncompressed picture, and to the stream and
// the size shown for a run-length one: pixels its runs leave out are counted, never visited, so
// a picture of few runs is not refused for claiming many pixels. The memory is the size shown,
// plus a few words for each row and column of the picture.
//
// Fails with EInvalidGraphic unless `bytes` hold a whole Windows bitmap: the file and info
// headers sound, the pixel data they promise all there, and no more than kMaxBitmapBytes needed,
// so that a cut-short file is never decoded into a picture of whatever memory follows it; and
// when a run goes past its row or the picture.
// `width` and `height` must be at least 1 (std::invalid_argument otherwise).
Raster scaledBitmap(std::string_view bytes, int width, int height);

}  // namespace platform
