/*
 * Answers questions about the design tables: which font, control, starting text or key action
 * applies. It keeps no state of its own.
 */
#include "forms/design.h"

#include <algorithm>
#include <stdexcept>

#include "lookup/direction.h"
#include "platform/text/cp1254.h"

namespace forms {

const FontDesign& fontOf(FontRole role) {
    // The role's number is the index, so kFonts must list its rows in FontRole's order.
    return kFonts[static_cast<int>(role)];
}

Extent fittedButton(Extent designed, Extent caption, Extent frameRoom) {
    // A caption 80 wide with 6 of frame on each side needs 92, which widens a designed 89.
    return {std::max(designed.width, caption.width + 2 * frameRoom.width),
            std::max(designed.height, caption.height + 2 * frameRoom.height)};
}

const ControlDesign& control(const WindowDesign& design, std::string_view name) {
    for (const ControlDesign& control : design.controls) {
        if (name == control.name) return control;
    }
    throw std::logic_error("the design has no control " + std::string(name));
}

std::string startingText(const ControlDesign& control) {
    if (control.directionButton >= 0) {
        return platform::cp1254::toUtf8(lookup::kDirections[control.directionButton].button);
    }
    return control.text;
}

std::optional<KeyAction> lookupKeyAction(Key key, std::string_view control) {
    // The first match wins; up counts only in Edit1, while escape's null control matches anywhere.
    for (const KeyBinding& binding : kLookupKeys) {
        if (binding.key == key && (binding.control == nullptr || control == binding.control)) {
            return binding.action;
        }
    }
    return std::nullopt;
}

}  // namespace forms
