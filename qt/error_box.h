#pragma once

#include <QWidget>
#include <string>

// The error box: the modal message box that reports a failure.
namespace qtface {

class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    // Shows `text` (UTF-8, as the windows' guard made it) in the modal error box captioned with
    // the application title, over `owner` (nullptr before any window exists), and makes the
    // owner the active window again once the box is closed.
    void show(const std::string& text, QWidget* owner) const;

protected:
    // The box itself, until the user closes it.
    virtual void present(const std::string& text, QWidget* owner) const;
};

}  // namespace qtface
