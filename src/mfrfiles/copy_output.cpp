#include "mfrfiles/copy_output.h"

#include "mfrfiles/trim.h"
#include "platform/database.h"
#include "platform/files.h"

#include <cctype>
#include <optional>
#include <system_error>

namespace mfrfiles {

namespace fs = std::filesystem;
using platform::Error;
namespace err = platform::err;

namespace {

fs::path withSuffix(const fs::path& p, const char* suffix)
{
    return fs::path(p.native() + fs::path(suffix).native());
}

bool isItself(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    return fs::exists(to, ec) && fs::equivalent(from, to, ec);
}

void copyOne(const fs::path& from, const fs::path& to, bool noDrive)
{
    if (noDrive)
        throw Error(err::PathNotFound);
    if (isItself(from, to))
        throw Error(err::PathFileAccess, "The output drive is the folder the file was written to: the file " +
                                             platform::pathToUtf8(from) + " cannot be copied onto itself.");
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
    return trimBlanks(drive.textOr(""));
}

bool isFritoLayPair(std::string_view program)
{
    return program == "Frito Lay" || program == "Frito Lay New";
}

fs::path outputDriveFolder(const std::string& disketteDrive)
{
#ifdef _WIN32
    const bool letter = !disketteDrive.empty() && std::isalpha(static_cast<unsigned char>(disketteDrive[0])) &&
                        (disketteDrive.size() == 1 || (disketteDrive.size() == 2 && disketteDrive[1] == ':'));
    if (letter)
        return platform::pathFromUtf8(disketteDrive.substr(0, 1) + ":\\");
#endif
    return platform::pathFromUtf8(disketteDrive);
}

fs::path copyTarget(const std::string& disketteDrive, const std::string& shortFileName)
{
    return outputDriveFolder(disketteDrive) / platform::pathFromUtf8(shortFileName);
}

CopyOutcome copyOutputFile(const OutputFiles& files, const std::string& disketteDrive, CopyCommand command)
{
    const fs::path target = copyTarget(disketteDrive, files.strShortFileName);
    const bool noDrive = disketteDrive.empty();

    // Every copy step is tried; the last failure decides the outcome.
    std::optional<Error> lastFailure;
    auto attempt = [&](const fs::path& from, const fs::path& to) {
        try {
            copyOne(from, to, noDrive);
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
    CopyOutcome outcome;
    if (lastFailure && lastFailure->number() == err::DriveNotReady) {
        outcome.message = {texts.notReady, texts.notReadyTitle};
        return outcome;
    }
    outcome.closeDialog = true;
    if (lastFailure) {
        outcome.message = {texts.failure.value_or(lastFailure->description()), "Error Copying File"};
        return outcome;
    }
    outcome.copied = true;
    outcome.message = {texts.success, "File Transfer Complete."};
    platform::deleteFileIfExists(files.strFileName);
    if (pair)
        platform::deleteFileIfExists(files.strFileName2);
    return outcome;
}

}  // namespace mfrfiles
