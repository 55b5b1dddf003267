#pragma once
// Running a job from a screen: a failure shown as the system shows errors.

#include <functional>

namespace platform::ui {

// Runs `job`; true when it finished, false after showing what stopped it.
bool runShowingErrors(const std::function<void()>& job);

}  // namespace platform::ui
