#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The windows' fixed designs, which every face draws from: each window's caption, client size
// and designed place, and for each control its kind, place (in the design's pixels), text, font,
// colour and what a screen reader says of it; the fonts; and the keys each window answers.
// A text, a font, a colour or a key is changed here, once, for every face.
namespace forms {

enum class ControlKind {
    picture,     // the main window's background picture
    label,       // static text
    button,      // a push button
    queryBox,    // a one-line box the user types into
    list,        // a list of rows drawn from the window's view
    meaningBox,  // a one-line box that shows text to read and copy, never typed into
};

enum class FontRole { window, heading, banner, credit };

struct FontDesign {
    const char* face;  // asked for by name; a missing face is substituted
    int pixelHeight;   // the character height in design pixels
    bool bold;
    bool italic;
};

// How a control's text is coloured. A heading is the window's own text colour, in bold: the
// palette's link or accent colours are too pale to read on some themes' window face, and the
// window text colour reads on light and dark palettes alike.
enum class ColourRole {
    windowText,      // the palette's text colour for the control
    lightOnPicture,  // white, for text on the main window's picture
    darkOnPicture,   // black, for text on the main window's picture
};

struct ControlDesign {
    const char* name;  // the control's design name, which a face gives its control too
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    const char* text;  // UTF-8, as it starts; "" for none
    FontRole font;
    ColourRole colour;
    bool tabStop;             // the keyboard reaches it with Tab
    const char* namedBy;      // the heading whose text names it for a screen reader, or nullptr
    const char* description;  // what a screen reader adds, or nullptr
    int directionButton;      // for a direction button, the direction it opens, else -1
};

struct WindowDesign {
    const char* caption;  // as the window starts
    int clientWidth;
    int clientHeight;
    int left;  // the designed place of the window's frame
    int top;
    std::span<const ControlDesign> controls;  // in the order a screen reader and Tab meet them
};

// clang-format off
inline constexpr FontDesign kFonts[] = {
    /* window  */ {"MS Sans Serif", 11, false, false},
    /* heading */ {"MS Sans Serif", 11, true,  false},
    /* banner  */ {"Tolkien",       27, true,  true},
    /* credit  */ {"Ringbearer",    20, true,  false},
};

// The tables name kinds, fonts and colours by their short names, here only.
namespace tables {
using enum ControlKind;
using enum FontRole;
using enum ColourRole;

inline constexpr ControlDesign kMainControls[] = {
    // name       kind     left  top  width height text                    font     colour          tab    namedBy  description  direction
    {"Image1",    picture,    0,   0,  33, 25, "",                         window,  windowText,     false, nullptr, nullptr, -1},
    {"Label1",    label,    114,  34, 360, 34, "wwwwwwwwwwwwwwwwww",       banner,  lightOnPicture, false, nullptr, nullptr, -1},
    {"Label2",    label,    238, 117, 151, 27, "Elf S\u00f6zl\u00fc\u011f\u00fc", credit, darkOnPicture, false, nullptr, nullptr, -1},
    {"Button1",   button,     5,  31,  89, 35, "",                         window,  windowText,     true,  nullptr, nullptr, 0},
    {"Button2",   button,     5,  69,  89, 35, "",                         window,  windowText,     true,  nullptr, nullptr, 1},
};

// Each heading comes just before the control it names.
inline constexpr ControlDesign kLookupControls[] = {
    {"Label1",    label,     18,   7,  39,  13, "Label1", heading, windowText, false, nullptr, nullptr, -1},  // prompt
    {"Edit1",     queryBox,  13,  24, 121,  21, "",       window,  windowText, true,  "Label1", nullptr, -1},
    {"Label3",    label,     12,  52,  38,  13, "Kelime", heading, windowText, false, nullptr, nullptr, -1},
    {"ListBox1",  list,       8,  67, 113, 146, "",       window,  windowText, true,  "Label3", "Sorguyla ba\u015flayan s\u00f6zc\u00fckler", -1},
    {"Label2",    label,    132,  52,  39,  13, "Label2", heading, windowText, false, nullptr, nullptr, -1},  // meaning heading
    {"ListBox2",  list,     128,  67, 113, 109, "",       window,  windowText, false, "Label2", "Se\u00e7ili s\u00f6zc\u00fc\u011f\u00fcn anlam\u0131", -1},
    {"Button1",   button,   149, 185,  75,  25, "TAMAM",  window,  windowText, true,  nullptr, nullptr, -1},
    {"Edit2",     meaningBox, 8, 225, 233,  21, "",       window,  windowText, false, "Label2", "Se\u00e7ili s\u00f6zc\u00fc\u011f\u00fcn anlam\u0131, se\u00e7ilip kopyalanabilir", -1},
};
}  // namespace tables
// clang-format on

// The application title: the main window's caption, and the error box's.
inline constexpr const char* kApplicationTitle = "Marudin";

inline constexpr WindowDesign kMainDesign{kApplicationTitle,    398, 146, 401, 665,
                                          tables::kMainControls};
// The lookup window's designed place is never used: it is placed beside the main window.
inline constexpr WindowDesign kLookupDesign{"Form2", 250, 253, 701, 583, tables::kLookupControls};

// The keys a window answers beyond what its controls do themselves, and what each one does.
enum class Key { escape, up, down, enter };
enum class KeyAction {
    putAway,         // as "TAMAM" does
    previousResult,  // the pick moves up the results (or the suggestions) while typing goes on
    nextResult,
    takeSuggestion,  // the suggestion picked with Up and Down goes into the query box
};

struct KeyBinding {
    Key key;
    const char* control;  // the control it is pressed in, or nullptr for anywhere in the window
    KeyAction action;
};

inline constexpr KeyBinding kLookupKeys[] = {
    {Key::escape, nullptr, KeyAction::putAway},
    {Key::up, "Edit1", KeyAction::previousResult},
    {Key::down, "Edit1", KeyAction::nextResult},
    {Key::enter, "Edit1", KeyAction::takeSuggestion},
};

// What the result list shows in its empty area when nothing begins with the query: the heading
// above the suggestions, or that nothing matched when there is nothing to suggest. Never while
// the query box is empty or results are listed.
inline constexpr const char* kSuggestionsHeading = "Bunu mu demek istediniz?";
inline constexpr const char* kNothingMatched = "E\u015fle\u015fen s\u00f6zc\u00fck yok";

const FontDesign& fontOf(FontRole role);

// A width and a height in a face's own pixels, at the window's scale.
struct Extent {
    int width;
    int height;
};

// The size a button is given: its designed size at the window's scale, grown, in either
// direction, just as far as its caption needs there. The face measures the caption in the font
// it really got (a missing face is substituted, and the substitute may be wider) and says how
// much room its button's frame keeps on each side of the caption; the designed size stays
// wherever the caption fits it, so that no caption is ever cut.
Extent fittedButton(Extent designed, Extent caption, Extent frameRoom);

// The control the design names, which must be there.
const ControlDesign& control(const WindowDesign& design, std::string_view name);

// What the control shows as it starts (UTF-8): a direction button its direction's text.
std::string startingText(const ControlDesign& control);

// What `key` pressed in the control named `control` does in the lookup window, if anything.
std::optional<KeyAction> lookupKeyAction(Key key, std::string_view control);

}  // namespace forms
