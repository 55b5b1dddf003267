/*
 * Builds one dialog layout for clearing the week, month or year sales history, chosen by the
 * HistoryPeriod given to the constructor. textsOf supplies the object name, caption, label and
 * closing message for each period. OK clears the history for period_ from a fresh database
 * connection, then shows the closing message on success.
 */
#include "stock/ui/period_clearing.h"

#include "platform/database.h"
#include "platform/messages.h"
#include "platform/ui/run_progress.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "stock/ui/stock_form_parts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock::ui {

namespace {

struct Texts {
    const char* form;
    const char* caption;
    const char* label;
    const char* closing;
};

// Year is also the result for any value the switch does not name.
Texts textsOf(HistoryPeriod period)
{
    switch (period) {
    case HistoryPeriod::Week:
        return {"wkclear", "Week Clearing", "This clears the week.", "Weekly totals have been cleared."};
    case HistoryPeriod::Month:
        return {"moclear", "Monthly Clearing", "This clears the month.", "Monthly totals have been cleared."};
    case HistoryPeriod::Year: break;
    }
    return {"yrclear", "Year Clearing", "This clears the year.", "Yearly totals have been cleared"};
}

}  // namespace

PeriodClearing::PeriodClearing(HistoryPeriod period, QWidget* parent) : QDialog(parent), period_(period)
{
    const Texts texts = textsOf(period);
    setObjectName(texts.form);
    shell::ui::makeFixedDialog(*this, texts.caption, false);
    Label1 = boldLabel(this, "Label1", texts.label);
    Command1 = shell::ui::namedButton(this, "Command1", "O&K");
    Command2 = shell::ui::namedButton(this, "Command2", "&Cancel");
    // Cancel is the default button, so Enter alone does not clear anything.
    Command2->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttonRow(Command1, Command2));

    connect(Command1, &QPushButton::clicked, this, &PeriodClearing::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PeriodClearing::Command2_Click);
}

void PeriodClearing::Command1_Click()
{
    // Both buttons stay disabled because the dialog closes whether or not the clearing succeeds.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    bool done = false;
    {
        // The progress display ends with this block, before any message is shown.
        platform::ui::RunProgress run(*this);
        run.statusIn(Label1).status("Processing Occurring");
        done = runShowingErrors([this] {
            // Each run opens its own connection to the main database and closes it when the lambda
            // returns.
            platform::Database db(shell::globals().mainDbPath);
            clearHistory(db, period_);
        });
    }
    // The closing message appears only on success; a failure has already been shown by
    // runShowingErrors.
    if (done)
        platform::messages().show(textsOf(period_).closing);
    accept();
}

void PeriodClearing::Command2_Click() { reject(); }

}  // namespace stock::ui
