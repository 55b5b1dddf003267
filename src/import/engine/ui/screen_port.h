#pragma once
// The runs' reports on an import screen: the status frame's record label,
// the log box, the warnings viewer. The port is the screen's run while it
// lives: the window keeps painting and takes no other command.

#include "import/engine/import_port.h"
#include "platform/ui/run_progress.h"

class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace importengine::ui {

class ImportUST;

class ScreenPort : public ImportPort {
public:
    // `statusLabel`: where the status goes (the screen's Label3 unless named);
    // `statusFrame`: a hidden frame holding it, shown with the first status
    // (and for the length of a wait before it, as the run shows a hidden
    // status place).
    explicit ScreenPort(ImportUST& screen, QLabel* statusLabel = nullptr, QWidget* statusFrame = nullptr);
    // Any import screen: the status label, the log box in its frame, and
    // the "Print" that a log line enables (nullptr: a screen whose Print
    // stays as it is).
    ScreenPort(QDialog& screen, QLabel* statusLabel, QWidget* logFrame, QPlainTextEdit* log, QPushButton* print);

    void status(std::string_view text) override;
    void log(std::string_view line) override;
    void step(std::int64_t, std::int64_t) override {}
    void message(const std::string& text, const std::string& title) override;
    bool question(const std::string& text, const std::string& title, bool defaultYes) override;
    bool openFile(const std::filesystem::path& file) override;
    void viewWarnings(const std::vector<std::string>& lines) override;
    void startLog(std::string_view firstLine) override;
    void clearLog() override;

    // The run is over: the log is emptied and closed, so the window shrinks
    // back to its height before the run; unless the run posted nothing and
    // the log holds lines below its heading (the first line of startLog):
    // what the run refused or warned of stays open, to be read and printed
    // until Reset.
    void finishLog(bool posted);

private:
    QDialog& screen_;
    QLabel* label_;
    QWidget* frame_ = nullptr;
    QWidget* logFrame_;
    QPlainTextEdit* log_;
    QPushButton* print_;
    platform::ui::RunProgress run_;
    int findings_ = 0;  // the lines logged below the heading
};

}  // namespace importengine::ui
