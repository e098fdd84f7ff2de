#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lookup/shown_row.h"

// How much of a dictionary line the lookup window shows: a line may run to megabytes, and
// converting all of it on every paint would stall typing for seconds.
namespace forms {

// A row shows at most this many bytes of its line.
inline constexpr size_t kRowBytes = lookup::kShownRowBytes;
// A tooltip, which shows a line whole, holds at most this many.
inline constexpr size_t kTipBytes = 10000;

// A line (Windows-1254) as its row shows it, in UTF-8: its first kRowBytes bytes, with an
// ellipsis when it was cut.
std::string rowText(std::string_view line);

// A line as a tooltip shows it: its first kTipBytes bytes, with an ellipsis when cut.
std::string tipText(std::string_view line);

}  // namespace forms
