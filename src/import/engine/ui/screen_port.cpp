/*
 * Adapts ImportPort to an import screen. Status goes through RunProgress to a label, log lines go
 * to the log box in its frame, and messages, questions and warnings become dialogs. Each dialog is
 * preceded by RunProgress::showNow. findings_ counts the lines logged after startLog's heading,
 * and finishLog uses it to decide whether the log stays open.
 */
#include "import/engine/ui/screen_port.h"

#include "import/engine/ui/import_ust.h"
#include "import/engine/ui/view_warnings.h"
#include "platform/files.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace importengine::ui {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

ScreenPort::ScreenPort(ImportUST& screen, QLabel* statusLabel, QWidget* statusFrame)
    : ScreenPort(screen, statusLabel ? statusLabel : screen.Label3, screen.Frame3, screen.Text1, screen.Command1)
{
    frame_ = statusFrame;
}

ScreenPort::ScreenPort(QDialog& screen, QLabel* statusLabel, QWidget* logFrame, QPlainTextEdit* log,
                       QPushButton* print)
    : screen_(screen), label_(statusLabel), logFrame_(logFrame), log_(log), print_(print), run_(screen)
{
    run_.statusIn(label_);
}

void ScreenPort::status(std::string_view text)
{
    // The frame is revealed only by a non-empty status, and only while it is hidden.
    if (frame_ && !text.empty() && frame_->isHidden())
        frame_->setVisible(true);
    run_.status(text);
}

void ScreenPort::log(std::string_view line)
{
    logFrame_->setVisible(true);
    log_->appendPlainText(qs(line));
    // Every logged line counts as a finding and turns Print on.
    ++findings_;
    if (print_)
        print_->setEnabled(true);
    run_.keepAlive();
}

void ScreenPort::startLog(std::string_view firstLine)
{
    log_->clear();
    log(firstLine);
    // The count is zeroed after the heading is logged, so the heading is not a finding. A heading
    // plus two lines leaves findings_ at 2.
    findings_ = 0;
}

void ScreenPort::clearLog()
{
    log_->clear();
    findings_ = 0;
    if (print_)
        print_->setEnabled(false);
}

void ScreenPort::finishLog(bool posted)
{
    // When nothing posted and findings_ > 0, the log stays open.
    if (!posted && findings_ > 0)
        return;
    clearLog();
    logFrame_->setVisible(false);
}

void ScreenPort::message(const std::string& text, const std::string& title)
{
    run_.showNow();
    ImportPort::message(text, title);
}

bool ScreenPort::question(const std::string& text, const std::string& title, bool defaultYes)
{
    run_.showNow();
    return ImportPort::question(text, title, defaultYes);
}

bool ScreenPort::openFile(const std::filesystem::path& file)
{
    // The desktop's own viewer for the file's kind: no shell, no command line.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(platform::pathToUtf8(file))));
}

void ScreenPort::viewWarnings(const std::vector<std::string>& lines)
{
    run_.showNow();
    // The viewer is parented to the screen, and exec blocks the run until it is closed.
    ui::viewWarnings viewer(&screen_);
    viewer.appendLines(lines);
    viewer.exec();
}

}  // namespace importengine::ui
