#pragma once
// What the period-update screens share: a read-only status line that the
// run's progress repaints, a bold explanation, and running a job with its
// failure shown as the system shows errors (platform/ui/screen_run.h).

#include "platform/progress.h"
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
using platform::ui::showNow;

// Read-only, hidden until a run shows it.
QLineEdit* statusLine(QWidget* parent, const char* name, const QString& text);
QLabel* boldLabel(QWidget* parent, const char* name, const QString& caption);

// The screen's two buttons at the right of a row, after `left` when given.
QHBoxLayout* buttonRow(QPushButton* first, QPushButton* second, QWidget* left = nullptr);

// status() into the status line; step() as "Records processed: n" and log()
// as it is into the count line, when there is one.
class StatusLines : public platform::Progress {
public:
    StatusLines(QLineEdit* status, QLineEdit* count = nullptr) : status_(status), count_(count) {}
    void status(std::string_view text) override;
    void log(std::string_view line) override;
    void step(std::int64_t done, std::int64_t total) override;

private:
    QLineEdit* status_;
    QLineEdit* count_;
};

}  // namespace stock::ui
