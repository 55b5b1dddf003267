#pragma once
// The logic code's UTF-8 texts, and the texts of values, as the screens'
// QStrings.

#include "platform/value.h"

#include <QString>

#include <string>

namespace platform::ui {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline QString q(const char* s) { return QString::fromUtf8(s); }
// A value as its text; Null shows nothing.
inline QString q(const Value& v) { return QString::fromStdString(v.textOr()); }

}  // namespace platform::ui
