#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Checks that `bytes` hold a whole Windows bitmap: the file and info headers are sound and the
// pixel data the headers promise is all there. Fails with EInvalidGraphic, so a cut-short file
// is never decoded into a picture of whatever memory follows it.
void checkBitmap(std::string_view bytes);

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
// Fails as checkBitmap does, and with EInvalidGraphic when a run goes past its row or the picture.
// `width` and `height` must be at least 1 (std::invalid_argument otherwise).
Raster scaledBitmap(std::string_view bytes, int width, int height);

}  // namespace platform
