// Copying the output file to the output drive: the outcomes of the run
// summary's copy commands and what each leaves on disk.

#include "common/temp_folder.h"
#include "mfrfiles/copy_output.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using mfrfiles::CopyCommand;
using mfrfiles::OutputFiles;
namespace fs = std::filesystem;

class CopyOutputTest : public ::testing::Test {
protected:
    CopyOutputTest()
    {
        platform::createFolder(out);
        platform::createFolder(drive);
    }
    fs::path write(const std::string& name)
    {
        std::ofstream(out / name, std::ios::binary) << "DID...\r\n";
        return out / name;
    }
    OutputFiles qvFiles() { return {"20130405.QV", write("20130405.QV"), {}, "Vornak"}; }

    testsupport::TempFolder folder;
    fs::path out = folder / "msa";
    fs::path drive = folder / "drive";
};

TEST_F(CopyOutputTest, AGoodCopyDeletesTheSourceAndClosesTheDialog)
{
    const auto outcome = mfrfiles::copyOutputFile(qvFiles(), platform::pathToUtf8(drive));
    EXPECT_TRUE(outcome.closeDialog);
    EXPECT_EQ(outcome.message.title, "File Transfer Complete.");
    EXPECT_EQ(outcome.message.text, "Process complete. File Name: " + platform::pathToUtf8(drive / "20130405.QV"));
    EXPECT_TRUE(platform::fileExists(drive / "20130405.QV"));
    EXPECT_FALSE(platform::fileExists(out / "20130405.QV"));
}

// A copy killed half-way left its file on the drive under its temporary
// name: the next copy of that file removes it, and leaves other files'.
TEST_F(CopyOutputTest, TheNextCopyRemovesWhatAnInterruptedOneLeft)
{
    testsupport::writeBytes(drive / "~20130405.QV.0a1b2c3d.tmp", "DID");
    testsupport::writeBytes(drive / "~20130412.QV.0a1b2c3d.tmp", "another week's");
    EXPECT_TRUE(mfrfiles::copyOutputFile(qvFiles(), platform::pathToUtf8(drive)).copied);
    EXPECT_EQ(platform::listFiles(drive), (std::vector<std::string>{"20130405.QV", "~20130412.QV.0a1b2c3d.tmp"}));
}

TEST_F(CopyOutputTest, AMissingDriveFolderIsADriveNotReadyAndKeepsEverything)
{
    const std::string missing = platform::pathToUtf8(folder / "nowhere");
    const auto outcome = mfrfiles::copyOutputFile(qvFiles(), missing);
    EXPECT_FALSE(outcome.closeDialog);
    EXPECT_EQ(outcome.message.title, "No Media Found");
    EXPECT_EQ(outcome.message.text, "Please put media in drive " + missing + " and try again.");
    EXPECT_TRUE(platform::fileExists(out / "20130405.QV"));

    const auto floppy = mfrfiles::copyOutputFile(qvFiles(), missing, CopyCommand::Floppy);
    EXPECT_EQ(floppy.message.title, "No Diskette Found");
    EXPECT_EQ(floppy.message.text, "Please put a diskette in drive " + missing + " and try again.");
}

// The output drive set to the folder the file was written to would copy the
// file onto itself and then delete the only copy: refused, file kept.
TEST_F(CopyOutputTest, CopyingOntoItselfIsRefusedAndTheFileKept)
{
    const auto outcome = mfrfiles::copyOutputFile(qvFiles(), platform::pathToUtf8(out));
    EXPECT_TRUE(outcome.closeDialog);
    EXPECT_FALSE(outcome.copied);
    EXPECT_EQ(outcome.message.title, "Error Copying File");
    EXPECT_NE(outcome.message.text.find("cannot be copied onto itself"), std::string::npos);
    EXPECT_TRUE(platform::fileExists(out / "20130405.QV"));
}

TEST_F(CopyOutputTest, OtherFailuresShowTheirDescriptionAndDeleteNothing)
{
    struct Case {
        const char* name;
        OutputFiles files;
        std::string drive;
        std::string text;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"source missing", {"20130412.QV", out / "20130412.QV", {}, "Vornak"}, platform::pathToUtf8(drive),
         "File not found"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = mfrfiles::copyOutputFile(c.files, c.drive);
        EXPECT_TRUE(outcome.closeDialog);
        EXPECT_EQ(outcome.message.title, "Error Copying File");
        EXPECT_EQ(outcome.message.text, c.text);
        const auto floppy = mfrfiles::copyOutputFile(c.files, c.drive, CopyCommand::Floppy);
        EXPECT_EQ(floppy.message.text, "An error occurred copying to the diskette.");
    }
    EXPECT_TRUE(platform::listFiles(drive).empty());
}

// An output drive that names no folder is said so, naming where to set it;
// the file stays and the dialog stays open. A lone letter counts as no
// folder where the system has no drive letters (it once became a folder "A"
// under the program's current folder).
TEST_F(CopyOutputTest, AnOutputDriveThatNamesNoFolderSendsTheUserToTheOptions)
{
    std::vector<std::string> unset{"", "   ", "Outgoing", "drive/sub"};
#ifndef _WIN32
    unset.insert(unset.end(), {"A", "a:"});
#endif
    const fs::path here = fs::current_path();
    for (const std::string& typed : unset) {
        SCOPED_TRACE("\"" + typed + "\"");
        for (CopyCommand command : {CopyCommand::Menu, CopyCommand::Floppy}) {
            const auto outcome = mfrfiles::copyOutputFile(qvFiles(), typed, command);
            EXPECT_FALSE(outcome.closeDialog);
            EXPECT_FALSE(outcome.copied);
            EXPECT_EQ(outcome.message.title, "No Output Drive");
            EXPECT_NE(outcome.message.text.find("on the Options screen"), std::string::npos);
            EXPECT_NE(outcome.message.text.find(platform::pathToUtf8(out / "20130405.QV")), std::string::npos);
        }
        EXPECT_TRUE(platform::fileExists(out / "20130405.QV"));
        EXPECT_FALSE(platform::fileExists(here / "20130405.QV"));
    }
}

TEST_F(CopyOutputTest, TheFritoLayPairIsCopiedAndDeletedTogether)
{
    for (const char* program : {"Frito Lay", "Frito Lay New"}) {
        SCOPED_TRACE(program);
        const OutputFiles files{"20130405.FL", write("20130405.FLC"), write("20130405.FLS"), program};
        const auto outcome = mfrfiles::copyOutputFile(files, platform::pathToUtf8(drive), CopyCommand::Floppy);
        EXPECT_EQ(outcome.message.text, "Process complete.  Diskette is now ready to mail.");
        EXPECT_TRUE(platform::fileExists(drive / "20130405.FLC"));
        EXPECT_TRUE(platform::fileExists(drive / "20130405.FLS"));
        EXPECT_FALSE(platform::fileExists(out / "20130405.FLC"));
        EXPECT_FALSE(platform::fileExists(out / "20130405.FLS"));
    }
}

}  // namespace
