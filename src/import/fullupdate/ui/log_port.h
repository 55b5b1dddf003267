#pragma once
// The client import screens' side of an import run: the progress line in a
// label, the log lines in the log box (its frame shown), messages and
// questions through the Messages service. Both are repainted as they change
// so that progress shows while the run goes on (the label at most every
// 50 ms, so that a long file is not slowed by drawing).

#include "import/engine/import_port.h"

#include <QElapsedTimer>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace fullupdate::ui {

class LogPort : public importengine::ImportPort {
public:
    LogPort(QLabel* status, QPlainTextEdit* log, QWidget* logFrame);

    void status(std::string_view text) override;
    void log(std::string_view line) override;
    void step(std::int64_t, std::int64_t) override {}
    void viewWarnings(const std::vector<std::string>&) override {}
    bool openFile(const std::filesystem::path&) override { return false; }

private:
    QLabel* status_;
    QPlainTextEdit* log_;
    QWidget* logFrame_;
    QElapsedTimer shown_;
};

}  // namespace fullupdate::ui
