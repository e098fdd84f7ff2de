#include "position_file.h"

#include "file_io.h"
#include "str_to_int.h"

namespace position {

void readPosition(lookup::LineList& konum, Movable& window, const std::string& name) {
    if (platform::fileMissing(name)) return;
    konum.load(name);
    window.setLeft(platform::strToInt(konum.get(0)));
    window.setTop(platform::strToInt(konum.get(1)));
}

void writePosition(lookup::LineList& konum, int left, int top, const std::string& name) {
    konum.put(0, std::to_string(left));
    konum.put(1, std::to_string(top));
    konum.save(name);
}

}  // namespace position
