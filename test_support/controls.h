#pragma once

#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>

// A window's control as its design names it ("Edit1", "ListBox1"), for tests and benchmarks:
// the windows keep their controls to themselves, and these find them by object name. A name
// that is not there fails the test that asked.
namespace test_support {

template <typename Control>
Control* control(const QWidget* window, const char* name) {
    auto* found = window->findChild<Control*>(QString::fromLatin1(name));
    if (found == nullptr) throw std::runtime_error(std::string("no control named ") + name);
    return found;
}

}  // namespace test_support
