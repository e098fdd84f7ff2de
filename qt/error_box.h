#pragma once

#include <QWidget>
#include <string>

// The error box: the modal message box that reports a failure.
namespace qtface {

class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    // Shows `text` (UTF-8, as the windows' guard made it) in the modal error box captioned with
    // the application title, over `owner` (nullptr before any window exists), so that closing
    // it gives the focus back there.
    virtual void show(const std::string& text, QWidget* owner) const;
};

}  // namespace qtface
