#pragma once

#include <string_view>

namespace platform {

// Checks that `bytes` hold a whole Windows bitmap: the file and info headers are sound and the
// pixel data the headers promise is all there. Fails with EInvalidGraphic, so a cut-short file
// is never decoded into a picture of whatever memory follows it.
void checkBitmap(std::string_view bytes);

}  // namespace platform
