#pragma once
// Tracking, "Manufacturer Diskette Programs": the week, the programme and
// the two options of a manufacturer programme file; O&K runs the routine
// that the programme's description selects and ends in the run summary.

#include "mfrfiles/programme_run.h"
#include "mfrfiles/programmes.h"
#include "mfrfiles/run_summary.h"
#include "mfrfiles/ui/tracking_screen.h"

#include <functional>
#include <string>

namespace mfrfiles::ui {

class Tracking : public TrackingScreen {
    Q_OBJECT

public:
    explicit Tracking(QWidget* parent = nullptr);

    void Command1_Click();  // "O&K"

    // The run state the runs and the run summary share.
    ProgrammeRun run;

    // How the run summary is shown: by default the qvLast dialog, modally.
    // Tests put their own in its place.
    std::function<void(const RunSummary&, const OutputFiles&)> showSummary;

private:
    void runProgramme(const Programme& programme);
    void openSummary(const RunSummary& summary, const OutputFiles& files);
};

}  // namespace mfrfiles::ui
