/*
 * The earlier MULTICAT report screen, built on TrackingMulticat. It hides the output-path label,
 * disables the quarter option, writes into the data folder and dispatches by the earlier programme
 * rules, which also reach the U.S. Tobacco job.
 */
#include "multicat/ui/tracking_multicat_tmp.h"

#include "mfrfiles/weekly_run.h"
#include "multicat/file_variant.h"
#include "shell/globals.h"

#include <QAction>
#include <QLabel>

namespace multicat::ui {

TrackingMulticatTmp::TrackingMulticatTmp(QWidget* parent)
    : TrackingMulticat("Tracking_Multicat_tmp", "Manufacturer Report - MULTICAT Format", parent)
{
    Label8->setVisible(false);
    // Nothing on this screen enables the quarter option.
    mnuQuarter->setEnabled(false);
}

std::filesystem::path TrackingMulticatTmp::fileFolder() const { return shell::globals().dataPath; }

void TrackingMulticatTmp::dispatch()
{
    // Unlike the report screen, this dispatch also runs Routine::UsTobacco.
    const Dispatch d = dispatchEarlierProgramme(run.strProgramM, run.COMBINED_FILE);
    switch (d.routine) {
    case Routine::Weekly: runFile(*d.variant); break;
    case Routine::MMMars: runMMMars(); break;
    case Routine::UsTobacco: runUsTobacco(); break;
    case Routine::None: break;
    }
}

void TrackingMulticatTmp::runUsTobacco()
{
    // The U.S. Tobacco file has no HID record: no header values are set.
    runInStatusFrame([&](platform::Progress& status) {
        const shell::Globals& g = shell::globals();
        const mfrfiles::WeeklyRunContext ctx{
            g.mainDbPath, g.dataPath, status,
            [this](const mfrfiles::RunSummary& summary) { showSummary(summary, run.files()); }};
        // The mfrfiles weekly run under the programme code "US", with its summary shown through
        // this screen's showSummary.
        mfrfiles::processQV(run, "US", ctx);
    });
}

}  // namespace multicat::ui
