#pragma once
// The application object of the program: an exception that a screen lets
// out of an event handler or a slot (a click, a key, a timer) is shown as a
// message and the screen carries on, where letting it through the event
// loop would end the program.

#include <QApplication>

namespace platform::ui {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // How many exceptions were caught and shown so far; every one is a
    // fault of the screen that let it out.
    int unexpectedErrors() const { return unexpectedErrors_; }

private:
    int unexpectedErrors_ = 0;
};

}  // namespace platform::ui
