#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

// The error box: the modal message box that reports a failure.
namespace qtface {

// Shows `text` (UTF-8, as the windows' guard made it) in the modal error box captioned with the
// application title, over `owner` (so that closing it gives the focus back there), or hands it
// to the sink set by setErrorSink.
void showError(const std::string& text, QWidget* owner = nullptr);

// Tests read the error box's text instead of facing a modal dialog; an empty sink restores it.
void setErrorSink(std::function<void(const QString&)> sink);

}  // namespace qtface
