#pragma once
// The one way an import run talks to its screen: messages and questions,
// the status line, the log box, progress, the warnings viewer and printing.
// The defaults go through the Messages service and the text printer, so a
// run is tested headless with scripted answers and a recording port.

#include "platform/progress.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace importengine {

class ImportPort : public platform::Progress {
public:
    // An OK box; an empty title is the application's title.
    virtual void message(const std::string& text, const std::string& title = {});
    // A Yes/No question; true for Yes. `defaultYes` false makes No the
    // button Enter presses.
    virtual bool question(const std::string& text, const std::string& title, bool defaultYes = true);
    // Shows the lines in the warnings viewer and returns when it is closed.
    virtual void viewWarnings(const std::vector<std::string>& lines) = 0;
    // Opens a file in the desktop's viewer for its kind, without waiting;
    // false when it could not be opened.
    virtual bool openFile(const std::filesystem::path& file) = 0;
    // Prints a text (lines ending in CR LF) as one document.
    virtual void print(const std::string& title, const std::string& text);
    // A pass sets the log box to its first line; a declined confirmation
    // empties it.
    virtual void startLog(std::string_view firstLine) { log(firstLine); }
    virtual void clearLog() {}
};

// A port without a screen: status and log lines kept, the viewer's texts
// kept, messages through the Messages service.
class RecordingPort : public ImportPort {
public:
    void status(std::string_view text) override { progress.status(text); }
    void log(std::string_view line) override { progress.log(line); }
    void step(std::int64_t done, std::int64_t total) override { progress.step(done, total); }
    void viewWarnings(const std::vector<std::string>& lines) override { viewed.push_back(lines); }
    bool openFile(const std::filesystem::path& file) override
    {
        opened.push_back(file);
        return openSucceeds;
    }

    platform::RecordingProgress progress;
    std::vector<std::vector<std::string>> viewed;
    std::vector<std::filesystem::path> opened;
    bool openSucceeds = true;
};

// The error box of the engine's runs: "ERROR: " and the number, followed by
// the import-files-not-found text for error 53 and " An unexpected error
// occurred." for any other, titled "ERROR MESSAGE".
std::string errorBoxText(int number);
inline constexpr const char* kErrorBoxTitle = "ERROR MESSAGE";
// Runs one import; an error it lets through is shown in the error box (a
// failure that carries no number as a database error). Below it come the
// error's own description where it says more than its number's standard
// text in the system's own words (a refused file named with the reason, a
// missing file named; never the database engine's or the C++ library's
// text), and the field of a line that did not convert: the file, the line
// and the field. False after an error.
bool runWithErrorBox(ImportPort& port, const std::function<void()>& run);
// The same for the runs that report a failure by its description, titled
// "Error: " and the number ("Too many warnings to fully display", "Out of
// Memory", for error 7); a field that did not convert is named below it.
bool runWithDescribedError(ImportPort& port, const std::function<void()>& run);

}  // namespace importengine
