#pragma once
// Running a job from a screen: a failure shown as the system shows errors,
// and a label repainted while the job keeps the event loop waiting.

#include <QString>

#include <functional>

class QLabel;

namespace platform::ui {

// Runs `job`; true when it finished, false after showing what stopped it.
bool runShowingErrors(const std::function<void()>& job);

// Sets the label's text and repaints it at once: the run that follows keeps
// the event loop waiting.
void showNow(QLabel* label, const QString& text);

}  // namespace platform::ui
