#pragma once
// Copying a run's output file (or the Frito Lay pair) to the output drive,
// the folder that Settings.DisketteDrive names, with the run summary
// dialog's messages. A good copy deletes the source files.

#include "mfrfiles/programme_run.h"
#include "platform/messages.h"

#include <filesystem>
#include <string>

namespace mfrfiles {

// Which of the dialog's two copy commands runs: the menu entry "Copy Output
// File", or the "&Copy to Floppy" button with its own texts.
enum class CopyCommand { Menu, Floppy };

struct CopyOutcome {
    platform::MessageRequest message;
    bool closeDialog = false;  // false: the output drive was not ready
    bool copied = false;
};

// The output drive: Settings.DisketteDrive of the main database's first
// settings row, trimmed ("" when the row or the value is missing).
std::string readDisketteDrive(const std::filesystem::path& mainDbPath);

// Does the run of this programme text write the Frito Lay pair?
bool isFritoLayPair(std::string_view program);

// The folder of the output drive (shell::outputDrive): a drive letter alone
// ("A", "A:") is the root of that drive on Windows and no folder elsewhere;
// empty when the setting names no folder.
std::filesystem::path outputDriveFolder(const std::string& disketteDrive);
// The file's place on the output drive: the folder followed by the name.
std::filesystem::path copyTarget(const std::string& disketteDrive, const std::string& shortFileName);

// Copies, decides the message and, on success, deletes the sources. An
// output drive that names no folder (not set, a drive letter where there
// are none, a relative path) is said so, naming the Options screen, and
// nothing is copied; a missing or unwritable drive folder is "drive not ready"; copying a file
// onto itself (the drive folder is the folder of the file) is refused as
// another failure, and the file is kept.
CopyOutcome copyOutputFile(const OutputFiles& files, const std::string& disketteDrive,
                           CopyCommand command = CopyCommand::Menu);

}  // namespace mfrfiles
