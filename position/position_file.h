#pragma once

#include <string>

#include "platform/files/folders.h"
#include "platform/text/line_list.h"

// The main window's place from one run to the next: its left and top edges on lines 1 and 2 of
// "pos.qj", in memory the position list `konum`. Further lines are carried through unchanged.
namespace position {

inline constexpr const char* kFileName = platform::kPositionFile;

// What reading moves: the main window, or a stand-in in tests.
class Movable {
public:
    virtual ~Movable() = default;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
};

// The position file and its lines, read at start and written at close.
class PositionFile {
public:
    explicit PositionFile(std::string name = kFileName) : name_(std::move(name)) {}

    // Loads `konum` from the file and applies line 1 as the left edge, then line 2 as the top
    // edge; a failure stops at its step, so a bad second line still moves the left edge. A
    // missing file is the normal first run: nothing moves, `konum` stays empty, nothing fails.
    void read(Movable& window);

    // Puts `left` and `top` as lines 1 and 2 of `konum` and saves it, replacing the file in one
    // step. A file whose lines were never read (reading was not reached, or failed to load) is
    // read now, so that none of its lines is lost; if it exists and still cannot be read, that
    // failure is raised and the file is left as it is.
    void write(int left, int top);

    const platform::LineList& konum() const { return konum_; }

private:
    std::string name_;
    platform::LineList konum_;
    bool holdsFile_ = false;  // konum_ has the file's lines as loaded
};

}  // namespace position
