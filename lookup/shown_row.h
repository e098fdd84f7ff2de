#pragma once

#include <cstddef>

namespace lookup {

// The most bytes of a line that a row of the lookup window's lists shows; a longer line is cut
// there and ends in "…". Converting a line of megabytes on every paint would stall typing.
// marudin-dict check names the lines this cuts, so the number lives here, apart from the window.
inline constexpr size_t kShownRowBytes = 1000;

}  // namespace lookup
