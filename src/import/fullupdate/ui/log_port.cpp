/*
 * Feeds an import run's progress text into a label and its log lines into a log box, both given as
 * UTF-8 views.
 */
#include "import/fullupdate/ui/log_port.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

namespace fullupdate::ui {

LogPort::LogPort(QLabel* status, QPlainTextEdit* log, QWidget* logFrame)
    : status_(status), log_(log), logFrame_(logFrame)
{
    shown_.start();
}

void LogPort::status(std::string_view text)
{
    status_->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    // The text is always set, but it is redrawn, with non-input events processed, at most once per
    // 50 ms.
    if (shown_.elapsed() < 50)
        return;
    shown_.restart();
    status_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LogPort::log(std::string_view line)
{
    logFrame_->setVisible(true);
    log_->appendPlainText(QString::fromUtf8(line.data(), static_cast<int>(line.size())));
    log_->repaint();
}

}  // namespace fullupdate::ui
