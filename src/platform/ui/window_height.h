#pragma once
// The size of a window whose parts show and hide while it is open: a run's
// status window or log, the data of the item in hand.

class QWidget;

namespace platform::ui {

// Each time the window's layout changes, the window grows to the height its
// contents need at its width (Qt leaves a window whose layout holds a wrapped
// text at the size it had, the parts shown squeezed below their least
// height). When they need less again (the parts hidden once the run or the
// entry is over, whatever its outcome), it shrinks back, to no less than the
// height it had before it grew. The width that Qt gave it for a long line
// (of a run's status) goes back likewise, to no less than the width before.
// A size the user gave it by hand stands. What this installs belongs to the
// window.
void fitHeightToContents(QWidget& window);

}  // namespace platform::ui
