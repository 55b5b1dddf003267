#pragma once
// Where a window's controls are, as a test compares them before, during and
// after something that must move none of them.

#include <QPoint>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// "450x210, O&K at 273,177, ...": the window's size and where each of the
// named controls is in it.
inline std::string windowGeometry(const QWidget& window,
                                  const std::vector<std::pair<std::string, const QWidget*>>& controls)
{
    std::string text = std::to_string(window.width()) + "x" + std::to_string(window.height());
    for (const auto& [name, control] : controls) {
        const QPoint at = control->mapTo(&window, QPoint(0, 0));
        text += ", " + name + " at " + std::to_string(at.x()) + "," + std::to_string(at.y());
    }
    return text;
}

}  // namespace testsupport
