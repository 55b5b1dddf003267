#pragma once
// What a clerk would see wrong on a screen as it stands: a visible control
// cut by the one that holds it or lying over a sibling, a caption cut, a box
// squashed below its text, a grid heading cut, a screen larger than the
// display, a screen taller than its contents want (they float in an empty
// band). Each fault is one line naming the screen and the control.

#include <string>
#include <vector>

class QWidget;

namespace testsupport {

std::vector<std::string> layoutFaults(QWidget* screen);

}  // namespace testsupport
