#pragma once
// A workstation's first start: before start-up can read anything, the
// control database in the current folder must name a data folder, and that
// folder must hold a main database.

#include "platform/value.h"

#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class Database;
}

namespace shell {

enum class ControlState {
    Ready,         // a control database names a data folder
    Missing,       // no control database in the folder
    NoDataFolder,  // it has no LocalControl row, or its DataPath has no value
    Unreadable,    // it cannot be opened or read
};

struct ControlCheck {
    ControlState state = ControlState::Missing;
    std::string name;     // the control database's file name
    std::string problem;  // Unreadable: the error's description
};

// LocalControl.DataPath of the control database's first row; null when it
// has no row. Errors of the database reach the caller.
platform::Value readDataPath(const std::filesystem::path& controlFile);

// Does a stored DataPath name a folder (a value that is not all blanks)?
bool namesDataFolder(const platform::Value& dataPath);

// A control database file without tables counts as Missing.
ControlCheck checkControlDatabase(const std::filesystem::path& currentFolder);

// The data folder offered on a first start: "data" in the current folder.
std::filesystem::path defaultDataFolder(const std::filesystem::path& currentFolder);

// Does the folder hold a main database (its name found whatever the case of
// its letters)? A file without tables counts as none.
bool holdsMainDatabase(const std::filesystem::path& dataFolder);

// A new control database at `file` whose one LocalControl row names
// `dataFolder`, built inside its file in one transaction (error 3204 when
// the file holds a database).
void createControlDatabase(const std::filesystem::path& file, const std::filesystem::path& dataFolder);

// A new main database as the system delivers it: every table the system
// defines, the one-row records Settings and Distributor, and the
// manufacturer programmes, with what `fill` adds in the same transaction
// (error 3204 when the file holds a database). Built in one transaction, so
// a stopped first start leaves none (at most a file without tables, which
// the next start builds in) or a whole one.
void createMainDatabase(const std::filesystem::path& file,
                        const std::function<void(platform::Database&)>& fill = {});

// Creates the folder and the delivered databases in it when it holds no
// main database. A folder that already has one is used as it is.
void prepareDataFolder(const std::filesystem::path& dataFolder);
// Names `dataFolder` in the workstation's control database in
// `currentFolder`, creating the database, or its row, when missing.
void recordDataFolder(const std::filesystem::path& currentFolder, const std::filesystem::path& dataFolder);
// Both, the data folder first: a control database never names a folder
// that could not be set up.
void setUpWorkstation(const std::filesystem::path& currentFolder, const std::filesystem::path& dataFolder);

}  // namespace shell
