#pragma once
// The manufacturer programmes of the programme-file screen: which routine a
// programme description starts, with which code, and which writer writes
// the file of a weekly run. A programme whose writer is not built reports
// so instead of running.

#include "mfrfiles/weekly_run.h"
#include "mfrfiles/weekly_writer.h"

#include <optional>
#include <string>
#include <string_view>

namespace mfrfiles {

enum class Routine {
    Weekly,    // processQV: the weekly extract, then the programme's writer
    MMMars,    // processFrito: the M&M Mars file
    FritoLay,  // processFrito1: the Frito Lay pair
};

struct Programme {
    std::string_view description;  // compared exactly, with case
    std::string_view code;
    Routine routine;
};

// The programme of a description (already trimmed); none for any other text.
std::optional<Programme> findProgramme(std::string_view description);

// The writer of a weekly run's code; nullptr when none is built for it.
WeeklyWriter weeklyWriterFor(std::string_view code);

// The routine a programme runs: processQV, processFrito (M&M Mars) or
// processFrito1 (Frito Lay), each taking the programme's code.
using ProgrammeRoutine = RunOutcome (*)(ProgrammeRun&, std::string_view, const WeeklyRunContext&);
ProgrammeRoutine routineOf(const Programme& programme);
// The weekly files go to the MSA output folder, the M&M Mars and Frito Lay
// files to the data folder.
bool writesToDataFolder(const Programme& programme);

// Can this programme's routine run in this version? The message to show
// when it cannot.
bool programmeAvailable(const Programme& programme);
std::string programmeUnavailableMessage(const Programme& programme);

}  // namespace mfrfiles
