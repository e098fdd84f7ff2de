#pragma once

#include <functional>
#include <string>

#include "forms/faces.h"

// How a failure reaches the user. Every handler runs inside guarded(): a failure ends the
// handler where it happened, keeps what the earlier steps did, and is shown in the error box
// of the window whose event it was; nothing is thrown across a toolkit's event loop.
namespace forms {

// The error box's text for a failure's message (UTF-8): "." added after a last character that
// sorts after it, and a message longer than 401 characters cut to its first 300 and its last
// 100 around an ellipsis, so that a whole line of a file still makes a readable box.
std::string errorText(const std::string& message);

// Runs `handler`, reporting a failure to `face`, or with no face (before any window exists) to
// `report`. True when a failure was reported.
bool guarded(WindowFace& face, const std::function<void()>& handler);
bool guarded(const std::function<void(const std::string&)>& report,
             const std::function<void()>& handler);

}  // namespace forms
