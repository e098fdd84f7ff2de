#pragma once

// Start-up and shut-down of the program, shared by its entry and the window tests.
namespace forms {

// Sets the application title, which captions the error box.
void setUpApplication();

// Creates the main window, then the hidden lookup window placed beside it, each running its
// creation handler.
void createForms();

void destroyForms();

}  // namespace forms
