/*
 * Runs a manufacturer programme from the Tracking screen. Command1 takes the dates and the chosen
 * programme, checks that the programme is known and available, and runs its routine inside the
 * status frame. The routine reports its summary through the context's callback, which opens the
 * qvLast dialog with the run's output files.
 */
#include "mfrfiles/ui/tracking.h"

#include "mfrfiles/programmes.h"
#include "mfrfiles/trim.h"
#include "mfrfiles/ui/qv_last.h"
#include "mfrfiles/weekly_run.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace mfrfiles::ui {

Tracking::Tracking(QWidget* parent) : TrackingScreen("Tracking", "Options", run, parent)
{
    setWindowTitle("Manufacturer Diskette Programs");
    connect(Command1, &QPushButton::clicked, this, &Tracking::Command1_Click);
    startThisWeek();
    // runProgramme's callback reaches the dialog through this member, which is set here once the
    // screen is built.
    showSummary = [this](const RunSummary& summary, const OutputFiles& files) { openSummary(summary, files); };
}

void Tracking::Command1_Click()
{
    if (!takeDates())
        return;
    // The combo text is trimmed before the lookup, the same way programme texts are compared.
    run.strProgram = trimBlanks(Combo1->currentText().toStdString());

    const auto programme = findProgramme(run.strProgram);
    // An unknown programme ends the click without a message.
    if (!programme)
        return;
    if (!programmeAvailable(*programme)) {
        platform::messages().show(programmeUnavailableMessage(*programme), windowTitle().toStdString());
        return;
    }
    runProgramme(*programme);
}

void Tracking::runProgramme(const Programme& programme)
{
    run.qCount = Check1->isChecked() ? 1 : 0;
    run.overwrite = mnuOverWrite->isChecked();
    runInStatusFrame([&](platform::Progress& status) {
        // Programmes that write to the data folder get dataPath; the rest get msaOutputPath.
        const WeeklyRunContext ctx{shell::globals().mainDbPath,
                                   writesToDataFolder(programme) ? shell::globals().dataPath
                                                                 : shell::globals().msaOutputPath,
                                   status,
                                   [this](const RunSummary& summary) { showSummary(summary, run.files()); }};
        routineOf(programme)(run, programme.code, ctx);
    });
}

void Tracking::openSummary(const RunSummary& summary, const OutputFiles& files)
{
    QvLast dialog(this);
    dialog.opener = files;
    dialog.apply(summary);
    // The dialog is modal and lives on the stack only while exec runs.
    dialog.exec();
}

}  // namespace mfrfiles::ui
