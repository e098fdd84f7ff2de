#pragma once

#include <string>

#include "line_list.h"

// The main window's place from one run to the next: its left and top edges on lines 1 and 2 of
// "pos.qj", in memory the position list `konum`. Further lines are carried through unchanged.
namespace position {

inline constexpr const char* kFileName = "pos.qj";

// What reading moves: the main window, or a stand-in in tests.
class Movable {
public:
    virtual ~Movable() = default;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
};

// Loads `konum` from the file and applies line 1 as the left edge, then line 2 as the top
// edge; a failure stops at its step, so a bad second line still moves the left edge. A missing
// file is the normal first run: nothing moves, `konum` stays empty, and nothing fails.
void readPosition(lookup::LineList& konum, Movable& window, const std::string& name = kFileName);

// Puts `left` and `top` as lines 1 and 2 of `konum` and saves it, replacing the file in one step.
void writePosition(lookup::LineList& konum, int left, int top, const std::string& name = kFileName);

}  // namespace position
