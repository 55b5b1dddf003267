#pragma once
// What the period-update screens share: a read-only status line for the
// run's progress, a bold explanation, and running a job with its failure
// shown as the system shows errors (platform/ui/screen_run.h).

#include "platform/ui/screen_run.h"

#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace stock::ui {

using platform::ui::runShowingErrors;

// Read-only, hidden until a run shows it.
QLineEdit* statusLine(QWidget* parent, const char* name, const QString& text);
QLabel* boldLabel(QWidget* parent, const char* name, const QString& caption);

// The screen's two buttons at the right of a row, after `left` when given.
QHBoxLayout* buttonRow(QPushButton* first, QPushButton* second, QWidget* left = nullptr);


}  // namespace stock::ui
