/*
 * Finds, claims, reads and deletes an import run's input files, and reports failures on them
 * through the ImportPort. importFile refuses any name that could reach outside the folder before
 * it searches; importFileThere turns only a missing file into a message and false. InputClaim
 * marks itself taken when the claim is held elsewhere or refused, and holds its claim for as long
 * as the object lives. deleteProcessedFiles runs after the posting and only reports the files it
 * could not remove.
 */
#include "import/engine/import_files.h"

#include "platform/error.h"
#include "platform/file_claim.h"
#include "platform/files.h"

namespace importengine {

namespace fs = std::filesystem;

fs::path importFile(const fs::path& folder, std::string_view name)
{
    // A slash, backslash or colon, or the names "." and "..", make the name not plain; "..\x.txt"
    // and "C:x.txt" are refused before the folder is searched.
    const bool plain = !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name != "." &&
                       name != "..";
    if (!plain)
        throw platform::Error(platform::err::PathFileAccess,
                              "The import file must be a file of the import folder: " + std::string(name));
    if (auto found = platform::findFile(folder, name))
        return *found;
    throw platform::fileNotFound(folder, name);
}

std::string inputInUseText(const std::string& fileName)
{
    return "Another workstation is importing the file " + fileName +
           " at this moment.  Nothing of it was posted; try again when it has finished.";
}

InputClaim::InputClaim(const fs::path& file, ImportPort& port)
{
    std::error_code reason;
    // Taken and Refused both set taken_, so the caller posts nothing. Unavailable falls through
    // like Claimed and the run goes on without a hold.
    switch (platform::FileClaim::tryClaim(file, claim_, &reason)) {
    case platform::FileClaim::Result::Taken:
        taken_ = true;
        port.message(inputInUseText(platform::pathToUtf8(file.filename())), "File In Use");
        break;
    case platform::FileClaim::Result::Refused:
        taken_ = true;
        port.message(platform::FileClaim::refusal(file, reason) + "  Nothing of it was posted.", "File Not Claimed");
        break;
    case platform::FileClaim::Result::Claimed:
    case platform::FileClaim::Result::Unavailable: break;
    }
}

InputClaim::~InputClaim() = default;

std::vector<std::string> readImportLines(const fs::path& file) { return platform::readLines(file); }

void deleteProcessedFiles(const std::vector<fs::path>& files, ImportPort& port)
{
    std::string left;
    // A file is listed only when the delete failed and it still exists, so one already gone is not
    // reported; names are joined with ", ".
    for (const auto& f : files)
        if (!platform::deleteFileIfExists(f) && platform::fileExists(f))
            left += (left.empty() ? "" : ", ") + platform::pathToUtf8(f.filename());
    if (!left.empty())
        port.message("The data was posted, but these input files could not be deleted: " + left +
                         ".  Delete them before the next import.",
                     "Import Successful");
}

bool importFileThere(const std::filesystem::path& folder, std::string_view name, ImportPort& port)
{
    try {
        importFile(folder, name);
        return true;
    } catch (const platform::Error& e) {
        // Only a missing file becomes the message and false; a refused name and every other error
        // propagate to the caller.
        if (e.number() != platform::err::FileNotFound)
            throw;
    }
    port.message("File '" + std::string(name) + "' not found in folder: " + platform::pathToUtf8(folder),
                 "File Not Found");
    return false;
}

}  // namespace importengine
