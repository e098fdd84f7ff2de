#pragma once

#include <string>
#include <string_view>

namespace platform {

// Checks that `bytes` hold a whole Windows bitmap: the file and info headers are sound and the
// pixel data the headers promise is all there. Fails with EInvalidGraphic, so a cut-short file
// is never decoded into a picture of whatever memory follows it.
void checkBitmap(std::string_view bytes);

// A checked bitmap in a form whose every pixel is defined. A run-length-encoded picture comes
// back uncompressed, eight bits a pixel with a full 256-colour palette, the pixels its runs
// leave out in colour 0; a run that goes past its row or the picture, or a picture far larger
// than its runs could describe, fails with EInvalidGraphic. Any other picture comes back as it is.
std::string definedBitmap(std::string_view bytes);

}  // namespace platform
