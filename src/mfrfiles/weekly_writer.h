#pragma once
// What the writers of the weekly files (QV, ZR, U.S. Tobacco) are handed:
// the run's open database inside its transaction, the run state, the options
// and the output folder. A writer leaves its file pending in `files`; the run
// puts it in place only after the database work is committed, so a run that
// fails anywhere leaves no file.

#include "mfrfiles/programme_run.h"
#include "mfrfiles/record_layout.h"
#include "platform/database.h"
#include "platform/progress.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace mfrfiles {

struct WeeklyWriterContext {
    platform::Database& db;
    ProgrammeRun& run;
    std::filesystem::path outputFolder;  // msaOutputPath
    platform::Progress& progress;
    std::vector<std::unique_ptr<RecordFileWriter>> files;  // written, not yet in place

    // Opens the next output file (error 71 when the folder is missing or
    // cannot be written), once the leftovers of an interrupted run of it
    // are gone.
    RecordFileWriter& createFile(const std::filesystem::path& target)
    {
        platform::removeTemporaryLeftovers(target);
        files.push_back(std::make_unique<RecordFileWriter>(target));
        return *files.back();
    }
};

using WeeklyWriter = void (*)(WeeklyWriterContext&);

// The file name of a weekly file: the week's ending date as yyyymmdd, a dot
// and the extension ("20130405.QV").
std::string weeklyFileName(platform::Date endDate, std::string_view extension);

// The distributor's ID, name, address, contacts, phone and fax for a file's
// header and trailer records; a missing Distributor row stops the run with
// an error that names those records ("DID and TTL").
platform::Row distributorRecord(platform::Database& db, std::string_view records);

}  // namespace mfrfiles
