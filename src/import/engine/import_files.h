#pragma once
// The input files of an import: always inside the import folder, found
// without regard to the case of their names, and deleted only once what was
// read from them is committed.

#include "import/engine/import_port.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileClaim;
}

namespace importengine {

// The file `name` in `folder` as it is spelt on disk. The name must be a
// plain file name: one with a folder part, a drive or ".." is refused with
// error 75, so a name from outside never reaches a file elsewhere. Error 53
// when there is no such file, naming it (platform::fileNotFound).
std::filesystem::path importFile(const std::filesystem::path& folder, std::string_view name);

// For the checks that name a missing file themselves: false, after "File
// '<name>' not found in folder: <folder>", when there is no such file.
bool importFileThere(const std::filesystem::path& folder, std::string_view name, ImportPort& port);

// The whole file as lines (Windows-1252, any line ending).
std::vector<std::string> readImportLines(const std::filesystem::path& file);

// A run's hold on its input file, from before it is read until it is
// deleted: a second workstation running the same file meanwhile is told that
// the file is in use and posts nothing of it. The hold goes with the run (a
// program that stops lets go of it too). Where the folder takes no claim
// (read-only), the run goes on unclaimed; where the claim is refused (a
// link or another kind of file at its name), the run is told why and posts
// nothing, as when the file is in use (taken()).
class InputClaim {
public:
    InputClaim(const std::filesystem::path& file, ImportPort& port);
    ~InputClaim();
    InputClaim(const InputClaim&) = delete;
    InputClaim& operator=(const InputClaim&) = delete;
    bool taken() const { return taken_; }

private:
    std::unique_ptr<platform::FileClaim> claim_;
    bool taken_ = false;
};
std::string inputInUseText(const std::string& fileName);

// Deletes the processed input files after the commit. A file that cannot be
// deleted is named in a message: its rows are posted, and it must go before
// the next import.
void deleteProcessedFiles(const std::vector<std::filesystem::path>& files, ImportPort& port);

}  // namespace importengine
