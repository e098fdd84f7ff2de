#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

// How a failure reaches the user. Every event handler runs inside guarded(): a failure ends the
// handler where it happened, keeps what the earlier steps did, and is shown in the error box;
// nothing is thrown across Qt's event loop.
namespace forms {

// The error box's text for a failure message, "." rule included.
QString errorText(const std::string& message);

// Shows the modal error box captioned with the application title, over `owner` (so that closing
// it gives the focus back there), or hands the text to the sink set by setErrorSink.
void showError(const std::string& message, QWidget* owner = nullptr);

// Tests read the error box's text instead of facing a modal dialog; an empty sink restores it.
void setErrorSink(std::function<void(const QString&)> sink);

// Runs a handler of `owner`, the window whose control or event it handles.
void guarded(QWidget* owner, const std::function<void()>& handler);

}  // namespace forms
