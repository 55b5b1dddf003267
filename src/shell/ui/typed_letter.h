#pragma once
// A letter typed into a box, told apart from the release of a key that ended
// a command. A screen that opens a list for a letter typed into its box
// opens it on the letter's release, and only when the same box took the
// letter's press, with no modifier but Shift, while its screen was shown and
// active. So Alt+M that closes the screen, or Ctrl+A whose Ctrl is let go
// before the A, opens nothing, on the closed screen or on the one beneath.

#include <cstdint>

class QEvent;
class QWidget;

namespace shell::ui {

class TypedLetter {
public:
    explicit TypedLetter(const QWidget* box) : box_(box) {}

    // Hand it every event the box receives: true on the release that
    // completes a letter typed into it.
    bool completes(const QEvent* event);

private:
    const QWidget* box_;
    std::uint32_t pressed_ = 0;  // the letters (bit 0: A) whose press the box took
};

}  // namespace shell::ui
