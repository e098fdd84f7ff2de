#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Keys typed into one window that are meant for another: between a direction button's click and
// the moment the system hands the keyboard to the lookup window (the dictionary is read in
// between), the keys still arrive at the main window. They are passed on, in order, to the query
// box, until the lookup window is active, hides, or the user clicks the main window.
namespace qtface {

class KeyForwarder : public QObject {
public:
    using QObject::QObject;

    // Passes keys that reach `from` on to `to`, whose window is waited for.
    void forward(QWidget* from, QWidget* to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop();

    QPointer<QWidget> from_;
    QPointer<QWidget> to_;
};

}  // namespace qtface
