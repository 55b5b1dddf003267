#pragma once
// The box that says what a run waits for where its screen has no place to
// say it (platform::ui::WaitBox), as a test finds it.

#include "platform/ui/wait_box.h"

#include <QApplication>
#include <QLabel>

#include <optional>
#include <string>

namespace testsupport {

// The words of the wait box shown now; none while no box is shown.
inline std::optional<std::string> waitBoxWords()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == platform::ui::WaitBox::kObjectName && top->isVisible())
            if (const auto* words = top->findChild<QLabel*>())
                return words->text().toStdString();
    return std::nullopt;
}

}  // namespace testsupport
