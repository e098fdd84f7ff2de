#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/faces.h"

class TForm1;
class TForm2;

namespace forms {

// The program's two windows, owned for the whole run; the global references Form1 and Form2
// name them meanwhile. Made in the order the program starts them: the main window, named by
// Form1 while its own creation handler runs, then the hidden lookup window placed beside it.
// Their files are in `folder` ("" for the current folder), and `toolkit` draws them. Ended the
// other way round.
class Windows {
public:
    // `showMain`, when given, is called once the main window is made and before the lookup
    // window is: the program shows the main window there, so that it is on screen while the
    // lookup window, which nothing can reach before a direction button is clicked, is made.
    Windows(const std::string& folder, const Toolkit& toolkit,
            const std::function<void()>& showMain = {});
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;
    ~Windows();

private:
    std::unique_ptr<TForm1> main_;
    std::unique_ptr<TForm2> lookup_;
};

}  // namespace forms
