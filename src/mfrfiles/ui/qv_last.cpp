/*
 * Builds the run summary dialog and carries out its buttons: printing the shown summary and
 * copying the output file. The opener sets the heading and lines through setHeading, setLine,
 * setLineVisible or apply, and fills opener and the flags before exec. Print Summary reads the
 * labels' current texts back, so what prints is what the dialog shows. The output drive is read
 * once, at construction.
 */
#include "mfrfiles/ui/qv_last.h"

#include "platform/clock.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/text_printer.h"
#include "platform/ui/run_progress.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace mfrfiles::ui {

namespace {

QString shown(const std::string& text)
{
    // Stored texts break lines with CR, while the label breaks on LF, so each CR is swapped for
    // display; heading_ keeps the CR form for printing.
    QString q = QString::fromStdString(text);
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return q;
}

}  // namespace

QvLast::QvLast(QWidget* parent) : QDialog(parent)
{
    setObjectName("qvLast");
    shell::ui::makeFixedDialog(*this, "MSA File Creation", true);

    auto* menuBar = new QMenuBar(this);
    mnuOptions = menuBar->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    mnuCopy = mnuOptions->addAction("Copy Output File");
    mnuCopy->setObjectName("mnuCopy");

    Label3 = shell::ui::namedLabel(this, "Label3", "");
    Label3->setWordWrap(true);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* lines = new QVBoxLayout(Frame1);
    // Each label starts with its initial text, so a line the run leaves unset still shows a
    // defined text (the last one "...").
    const auto initial = initialSummaryLines();
    for (std::size_t i = 0; i < kSummaryLines; ++i) {
        const std::string name = "Label2_" + std::to_string(i);
        Label2[i] = shell::ui::namedLabel(Frame1, name.c_str(), QString::fromStdString(initial[i]));
        lines->addWidget(Label2[i]);
    }

    Command3 = shell::ui::namedButton(this, "Command3", "Print Summary");
    Command3->setDefault(true);
    Command2 = shell::ui::namedButton(this, "Command2", "E&xit");
    Command1 = shell::ui::namedButton(this, "Command1", "&Copy to Floppy");
    // The floppy button is built and connected but hidden; it and the Options menu call the same
    // copy routine with different commands.
    Command1->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(Label3);
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    connect(Command3, &QPushButton::clicked, this, &QvLast::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &QvLast::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &QvLast::Command1_Click);
    connect(mnuCopy, &QAction::triggered, this, &QvLast::mnuCopy_Click);

    // A failed settings read is swallowed and leaves disketteDrive empty, so the dialog still
    // opens.
    try {
        disketteDrive = readDisketteDrive(shell::globals().mainDbPath);
    } catch (const platform::Error&) {
        // Copying then reports that the output drive is not known.
    }
}

void QvLast::setHeading(const std::string& text)
{
    heading_ = text;
    Label3->setText(shown(text));
}

void QvLast::setLine(std::size_t index, const std::string& text)
{
    // at() throws std::out_of_range for an index of kSummaryLines or more.
    Label2.at(index)->setText(QString::fromStdString(text));
}

void QvLast::setLineVisible(std::size_t index, bool visible)
{
    Label2.at(index)->setVisible(visible);
}

void QvLast::apply(const RunSummary& summary)
{
    setHeading(summary.heading);
    for (std::size_t i = 0; i < kSummaryLines; ++i) {
        // Only set lines replace their text and only true flags hide a line; apply never makes a
        // line visible again, so earlier hiding stays.
        if (summary.lines[i])
            setLine(i, *summary.lines[i]);
        if (summary.hidden[i])
            setLineVisible(i, false);
    }
}

void QvLast::Command3_Click()
{
    std::array<std::string, kSummaryLines> lines;
    // Texts come from the labels rather than from a RunSummary, so lines set by presets or by
    // apply print alike, and hidden labels still print their text.
    for (std::size_t i = 0; i < kSummaryLines; ++i)
        lines[i] = Label2[i]->text().toStdString();
    // A print failure is shown to the user and the dialog stays open.
    try {
        platform::textPrinter().print("MSA File Creation", summaryPrintLines(heading_, lines, platform::now()));
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
}

void QvLast::mnuCopy_Click() { copy(CopyCommand::Menu); }

void QvLast::Command1_Click() { copy(CopyCommand::Floppy); }

void QvLast::Command2_Click() { accept(); }

void QvLast::copy(CopyCommand command)
{
    CopyOutcome outcome;
    {
        // A copy onto another member's file may wait for their write of it:
        // the dialog, with no status of its own, says so in a box meanwhile.
        platform::ui::RunProgress run(*this);
        outcome = copyOutputFile(opener, disketteDrive, command);
    }
    // The progress box was destroyed at the end of the block above, so it is gone before this
    // message appears.
    platform::messages().show(outcome.message);
    // The copy routine's outcome decides whether the dialog closes after the copy.
    if (outcome.closeDialog)
        accept();
}

void QvLast::keyPressEvent(QKeyEvent* event)
{
    // Print Summary is both the default and the cancel button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // Escape, Return and Enter all print the summary, so these keys never close the dialog.
        Command3_Click();
        return;
    }
    // Every other key gets the dialog's default handling.
    QDialog::keyPressEvent(event);
}

}  // namespace mfrfiles::ui
