#pragma once

#include <string>
#include <vector>

#include "forms/faces.h"

// The program on Qt Widgets: the toolkit that draws its windows, and what it sets up.
namespace qtface {

class Toolkit : public forms::Toolkit {
public:
    std::unique_ptr<forms::MainWindowFace> mainWindowFace(TForm1& window) const override;
    std::unique_ptr<forms::LookupWindowFace> lookupWindowFace(TForm2& window) const override;
};

// Sets the application title, which captions the error box, the windows' icon and the name of
// the desktop entry that starts the program.
void setUpApplication();

}  // namespace qtface
