#pragma once
// The logic code's UTF-8 texts as the screens' QStrings.

#include <QString>

#include <string>

namespace platform::ui {

inline QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace platform::ui
