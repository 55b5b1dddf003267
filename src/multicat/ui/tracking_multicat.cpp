/*
 * The MULTICAT report screen. It adds its labels and the test-data option to the shared tracking
 * form, and on O&K takes the dates and the programme text and lets dispatch choose a weekly file
 * run or the M&M Mars job. Each run goes through runInStatusFrame with the shared globals and ends
 * by calling showSummary, which by default opens qvLast with the flags that markSummary sets.
 * Sibling screens change the output folder, the dispatch and the summary flags through the virtual
 * hooks.
 */
#include "multicat/ui/tracking_multicat.h"

#include "mfrfiles/mm_file.h"
#include "mfrfiles/trim.h"
#include "mfrfiles/ui/qv_last.h"
#include "multicat/multicat_process.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace multicat::ui {

TrackingMulticat::TrackingMulticat(QWidget* parent)
    : TrackingMulticat("Tracking_Multicat", "Manufacturer Diskette Programs - MULTICAT Format", parent)
{
}

TrackingMulticat::TrackingMulticat(const char* formName, const QString& caption, QWidget* parent)
    : TrackingScreen(formName, "&Options", run, parent), designedCaption_(caption)
{
    build(caption);
    startThisWeek();
    // This is the default summary. Tests or callers may assign another function after
    // construction.
    showSummary = [this](const mfrfiles::RunSummary& summary, const mfrfiles::OutputFiles& files) {
        openSummary(summary, files);
    };
}

void TrackingMulticat::build(const QString& caption)
{
    shell::ui::makeFixedDialog(*this, caption, false);

    mnuTestData = mnuOptions->addAction("Test Data Only");
    mnuTestData->setObjectName("mnuTestData");
    mnuTestData->setCheckable(true);

    // Label6 is visible only while Test Data Only is checked (see mnuTestData_Click).
    Label6 = mfrfiles::ui::blueLabel(this, "Label6", "TEST DATA ONLY");
    Label6->setVisible(false);
    Label8 = mfrfiles::ui::blueLabel(
        this, "Label8", "OUTPUT PATH: " + QString::fromStdString(platform::pathToUtf8(shell::globals().msaOutputPath)));
    moreNotes->addWidget(Label6);
    moreNotes->addWidget(Label8);

    Check2 = shell::ui::namedCheckBox(this, "Check2", "Test Data Only");
    Check2->setVisible(false);
    moreChecks->addWidget(Check2);

    connect(Command1, &QPushButton::clicked, this, &TrackingMulticat::Command1_Click);
    connect(mnuTestData, &QAction::triggered, this, &TrackingMulticat::mnuTestData_Click);
}

void TrackingMulticat::setCombinedFile(bool combined, const std::string& captionSuffix)
{
    run.COMBINED_FILE = combined;
    setWindowTitle(designedCaption_ + QString::fromStdString(captionSuffix));
}

void TrackingMulticat::mnuTestData_Click()
{
    Label6->setVisible(mnuTestData->isChecked());
}

void TrackingMulticat::Command1_Click()
{
    // MulticatTest is "T" when Test Data Only is checked and a single blank otherwise.
    run.MulticatTest = mnuTestData->isChecked() ? "T" : " ";
    // When the dates are refused, O&K stops here and the programme texts keep their earlier
    // values.
    if (!takeDates())
        return;
    run.strProgramM = mfrfiles::trimBlanks(Combo1->currentText().toStdString());
    // run keeps both the trimmed text and the key derived from it; dispatch chooses by the trimmed
    // text.
    run.strProgram = programmeKey(run.strProgramM);
    dispatch();
}

void TrackingMulticat::dispatch()
{
    // Routine::UsTobacco is chosen only by texts this screen does not offer, so it does nothing
    // here, like None.
    const Dispatch d = dispatchProgramme(run.strProgramM, run.COMBINED_FILE);
    switch (d.routine) {
    case Routine::Weekly: runFile(*d.variant); break;
    case Routine::MMMars: runMMMars(); break;
    case Routine::UsTobacco:  // not a text of this screen
    case Routine::None: break;
    }
}

void TrackingMulticat::runFile(const FileVariant& variant)
{
    run.setHeader(variant.header);
    // qCount is 1 when Check1 is checked and 0 otherwise; overwrite follows the overwrite option.
    run.qCount = Check1->isChecked() ? 1 : 0;
    run.overwrite = mnuOverWrite->isChecked();
    runInStatusFrame([&](platform::Progress& status) {
        const shell::Globals& g = shell::globals();
        // fileFolder is virtual, so the earlier screen writes into the data folder instead of the
        // MSA output folder.
        const RunContext ctx{g.mainDbPath,  fileFolder(), g.dataPath, g.altNumFlag, g.shipperFlag,
                             g.msaIncludePrices, status,
                             [this](const mfrfiles::RunSummary& summary) { showSummary(summary, run.files()); }};
        processQV(run, variant, ctx);
    });
}

std::filesystem::path TrackingMulticat::fileFolder() const { return shell::globals().msaOutputPath; }

void TrackingMulticat::runMMMars()
{
    // The M&M Mars job of the programme files, with its file in the data
    // folder and its summary pointed at this screen.
    runInStatusFrame([&](platform::Progress& status) {
        const shell::Globals& g = shell::globals();
        const mfrfiles::WeeklyRunContext ctx{
            g.mainDbPath, g.dataPath, status,
            [this](const mfrfiles::RunSummary& summary) { showSummary(summary, run.files()); }};
        mfrfiles::processFrito(run, "MM", ctx);
    });
}

void TrackingMulticat::markSummary(mfrfiles::ui::QvLast& dialog) const
{
    dialog.multicat = true;
}

void TrackingMulticat::openSummary(const mfrfiles::RunSummary& summary, const mfrfiles::OutputFiles& files)
{
    mfrfiles::ui::QvLast dialog(this);
    // markSummary is virtual: this screen sets multicat, and the TOB screen sets multicat_TOB
    // instead.
    markSummary(dialog);
    dialog.opener = files;
    dialog.apply(summary);
    // exec blocks until the user closes the summary.
    dialog.exec();
}

}  // namespace multicat::ui
