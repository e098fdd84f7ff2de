#pragma once

#include <optional>
#include <string>

#include "forms/application.h"

// The window tests' and benchmarks' hold on the two windows, which the program's own entry owns
// for the whole run: made for a test, ended after it.
namespace test_support {

inline std::optional<forms::Windows>& heldWindows() {
    static std::optional<forms::Windows> windows;
    return windows;
}

// The windows with their files in `folder`.
inline void createForms(const std::string& folder) {
    heldWindows().reset();
    heldWindows().emplace(folder);
}

inline void destroyForms() {
    heldWindows().reset();
}

}  // namespace test_support
