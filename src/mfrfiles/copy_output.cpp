/*
 * Copies a finished output file to the folder that the diskette-drive setting names, and returns
 * the message and dialog outcome the caller should show. copyOutputFile first checks that the
 * setting resolves to a folder. It then copies one file, or two files with the suffixes C and S
 * for the paired program names, and picks its texts by the last copy error. The source files are
 * deleted only when no copy failed.
 */
#include "mfrfiles/copy_output.h"

#include "mfrfiles/trim.h"
#include "platform/database.h"
#include "platform/files.h"
#include "shell/settings_rules.h"

#include <optional>
#include <system_error>

namespace mfrfiles {

namespace fs = std::filesystem;
using platform::Error;
namespace err = platform::err;

namespace {

fs::path withSuffix(const fs::path& p, const char* suffix)
{
    // The suffix is appended to the file name itself, not added as a path element: a target ending
    // in X.DAT becomes X.DATC, not X.DAT/C.
    return fs::path(p.native() + fs::path(suffix).native());
}

bool isItself(const fs::path& from, const fs::path& to)
{
    // Errors from exists or equivalent go into ec and count as "not the same file", so a target
    // that does not exist yet never counts as the source.
    std::error_code ec;
    return fs::exists(to, ec) && fs::equivalent(from, to, ec);
}

void copyOne(const fs::path& from, const fs::path& to)
{
    if (isItself(from, to))
        throw Error(err::PathFileAccess, "The output drive is the folder the file was written to: the file " +
                                             platform::pathToUtf8(from) + " cannot be copied onto itself.");
    platform::removeTemporaryLeftovers(to);  // of an interrupted copy
    platform::copyFile(from, to);
}

struct Texts {
    std::string notReady;
    std::string notReadyTitle;
    std::optional<std::string> failure;  // none: the failure's own description
    std::string success;
};

Texts textsFor(CopyCommand command, const std::string& drive, const fs::path& target)
{
    // The diskette command gets a fixed failure text. Any other command shows the error's own
    // description on failure and the target path on success.
    if (command == CopyCommand::Floppy)
        return {"Please put a diskette in drive " + drive + " and try again.", "No Diskette Found",
                "An error occurred copying to the diskette.", "Process complete.  Diskette is now ready to mail."};
    return {"Please put media in drive " + drive + " and try again.", "No Media Found", std::nullopt,
            "Process complete. File Name: " + platform::pathToUtf8(target)};
}

}  // namespace

std::string readDisketteDrive(const fs::path& mainDbPath)
{
    platform::Database db(mainDbPath, platform::Database::Mode::ReadOnly);
    const platform::Value drive = db.scalar("SELECT DisketteDrive FROM Settings");
    // A null setting gives an empty drive name, and surrounding blanks are trimmed off.
    return trimBlanks(drive.textOr(""));
}

bool isFritoLayPair(std::string_view program)
{
    return program == "Frito Lay" || program == "Frito Lay New";
}

fs::path outputDriveFolder(const std::string& disketteDrive)
{
    return shell::outputDrive(disketteDrive).folder;
}

fs::path copyTarget(const std::string& disketteDrive, const std::string& shortFileName)
{
    return outputDriveFolder(disketteDrive) / platform::pathFromUtf8(shortFileName);
}

CopyOutcome copyOutputFile(const OutputFiles& files, const std::string& disketteDrive, CopyCommand command)
{
    CopyOutcome outcome;
    // Only the Folder state leads to a copy; any other state returns before any file is touched,
    // with only the message set.
    if (shell::outputDrive(disketteDrive).state != shell::OutputDriveState::Folder) {
        // Nothing to copy to: the dialog stays, the file where it is.
        outcome.message = {shell::outputDriveNotSetText(disketteDrive, files.strFileName), "No Output Drive"};
        return outcome;
    }
    const fs::path target = copyTarget(disketteDrive, files.strShortFileName);

    // Every copy step is tried; the last failure decides the outcome.
    std::optional<Error> lastFailure;
    // Each copy catches its own error, so the second file of a pair is still tried after the first
    // one fails. lastFailure keeps only the most recent error.
    auto attempt = [&](const fs::path& from, const fs::path& to) {
        try {
            copyOne(from, to);
        } catch (const Error& e) {
            lastFailure = e;
        }
    };
    const bool pair = isFritoLayPair(files.strProgram);
    if (pair) {
        attempt(files.strFileName, withSuffix(target, "C"));
        attempt(files.strFileName2, withSuffix(target, "S"));
    } else {
        attempt(files.strFileName, target);
    }

    const Texts texts = textsFor(command, disketteDrive, target);
    // If the last error was "drive not ready", the not-ready text is shown and closeDialog stays
    // unset, so the user can insert media and try again.
    if (lastFailure && lastFailure->number() == err::DriveNotReady) {
        outcome.message = {texts.notReady, texts.notReadyTitle};
        return outcome;
    }
    outcome.closeDialog = true;
    // Any other failure closes the dialog and keeps both source files.
    if (lastFailure) {
        outcome.message = {texts.failure.value_or(lastFailure->description()), "Error Copying File"};
        return outcome;
    }
    outcome.copied = true;
    outcome.message = {texts.success, "File Transfer Complete."};
    // Sources are deleted only on full success, and the second file only for a pair.
    platform::deleteFileIfExists(files.strFileName);
    if (pair)
        platform::deleteFileIfExists(files.strFileName2);
    return outcome;
}

}  // namespace mfrfiles
