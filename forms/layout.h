#pragma once

#include <span>

// The windows' fixed designs: client sizes, designed places and where each control sits, in
// the design's pixels. Every face lays its controls out from these tables.
namespace forms {

struct ControlPlace {
    const char* name;  // the control's design name, which a face gives its control too
    int left;
    int top;
    int width;
    int height;
};

struct WindowDesign {
    int clientWidth;
    int clientHeight;
    int left;  // the designed place of the window's frame
    int top;
    std::span<const ControlPlace> controls;
};

// clang-format off
inline constexpr ControlPlace kMainControls[] = {
    {"Image1",    0,   0,  33, 25},
    {"Label1",  114,  34, 360, 34},  // banner
    {"Label2",  238, 117, 151, 27},  // credit line
    {"Button1",   5,  31,  89, 35},
    {"Button2",   5,  69,  89, 35},
};

inline constexpr ControlPlace kLookupControls[] = {
    {"Label1",    18,   7,  39,  13},  // prompt above the query box
    {"Label2",   132,  52,  39,  13},  // heading above the meaning view
    {"Label3",    12,  52,  38,  13},  // heading above the result list
    {"Edit1",     13,  24, 121,  21},  // query box
    {"ListBox1",   8,  67, 113, 146},  // result list
    {"ListBox2", 128,  67, 113, 109},  // meaning view
    {"Button1",  149, 185,  75,  25},  // "TAMAM"
    {"Edit2",      8, 225, 233,  21},  // meaning box
};
// clang-format on

inline constexpr WindowDesign kMainDesign{398, 146, 401, 665, kMainControls};
// The lookup window's designed place is never used: it is placed beside the main window.
inline constexpr WindowDesign kLookupDesign{250, 253, 701, 583, kLookupControls};

}  // namespace forms
