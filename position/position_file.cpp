/*
 * Loads and saves a window's two edges through one shared line list, with holdsFile_ telling write
 * whether the list must be loaded first.
 */
#include "position/position_file.h"

#include "platform/files/file_io.h"
#include "platform/text/str_to_int.h"

namespace position {

void PositionFile::read(Movable& window) {
    if (platform::fileMissing(name_)) return;
    konum_.load(name_);
    // Set before the conversions, so a bad number still leaves the lines held.
    holdsFile_ = true;
    window.setLeft(platform::strToInt(konum_.get(0)));
    window.setTop(platform::strToInt(konum_.get(1)));
}

void PositionFile::write(int left, int top) {
    if (!holdsFile_ && !platform::fileMissing(name_)) konum_.load(name_);
    holdsFile_ = true;
    konum_.put(0, std::to_string(left));
    konum_.put(1, std::to_string(top));
    konum_.save(name_);
}

}  // namespace position
