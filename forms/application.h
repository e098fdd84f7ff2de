#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "forms/command_line.h"

class TForm1;
class TForm2;

// Start-up and shut-down of the program, shared by its entry and the window tests.
namespace forms {

// Sets the application title, which captions the error box, the windows' icon and the name of
// the desktop entry that starts the program.
void setUpApplication();

// Where the installed sample dictionary and picture may be, most likely first: beside the
// program's own install, then where the build was configured to install them.
std::vector<std::string> installedDataFolders();

// The folder the windows keep their files in: FOLDER as given, "" (the current folder), or the
// per-user folder, made and seeded on first use from the first of `dataFolders` there is. A
// failure is shown in the error box; no folder comes back when the per-user folder cannot be
// had, since the program then has nowhere to run.
std::optional<std::string> startFolder(const CommandLine& commandLine,
                                       std::span<const std::string> dataFolders);

// The program's two windows, owned for the whole run; the global references Form1 and Form2
// name them meanwhile. Made in the order the program starts them: the main window, named by
// Form1 while its own creation handler runs, then the hidden lookup window placed beside it.
// Their files are in `folder` ("" for the current folder). Ended the other way round.
class Windows {
public:
    explicit Windows(const std::string& folder = {});
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;
    ~Windows();

private:
    std::unique_ptr<TForm1> main_;
    std::unique_ptr<TForm2> lookup_;
};

}  // namespace forms
