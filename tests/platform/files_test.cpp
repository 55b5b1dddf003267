#include "platform/codec.h"
#include "platform/file_claim.h"
#include "platform/files.h"
#include "platform/value.h"

#include "common/failing_flush.h"
#include "common/rename_hook.h"
#include "common/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

using namespace platform;
using testing::ElementsAre;
using testsupport::readBytes;
using testsupport::TempFolder;
using testsupport::writeBytes;

namespace {

// Runs `f` and returns the platform error number it throws (0 when none).
template <class F>
int errorNumberOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

std::vector<std::string> readAllWithReader(const fs::path& file)
{
    LineReader reader(file);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line))
        lines.push_back(line);
    EXPECT_EQ(reader.lineNumber(), lines.size());
    return lines;
}

}  // namespace

TEST(FileLookup, FindsANameWhateverItsCase)
{
    TempFolder dir;
    writeBytes(dir / "SALES.CSV", "x");
    fs::create_directory(dir / "Data");
    writeBytes(dir / "Data" / "Import.TXT", "x");

    auto found = findFile(dir.path(), "sales.csv");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "SALES.CSV");

    found = findFile(dir.path(), "data\\import.txt");  // a stored Windows-style name
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, dir / "Data" / "Import.TXT");
    EXPECT_TRUE(findFile(dir.path(), "DATA/IMPORT.txt"));

    EXPECT_FALSE(findFile(dir.path(), "sales.txt"));
    EXPECT_FALSE(findFile(dir.path(), "nodir/sales.csv"));
    EXPECT_FALSE(findFile(dir.path(), ""));
    EXPECT_FALSE(findFile(dir / "missing", "sales.csv"));

    // A new file goes under the folder as it is spelt on disk.
    EXPECT_EQ(resolveFile(dir.path(), "data/new.txt"), dir / "Data" / "new.txt");
    EXPECT_EQ(resolveFile(dir.path(), "Sales.csv"), dir / "SALES.CSV");
}

TEST(FileLookup, ExactNameWinsAndAccentedLettersFoldToo)
{
    TempFolder dir;
    writeBytes(dir / "a.txt", "lower");
    writeBytes(dir / "A.TXT", "upper");
    writeBytes(dir / pathFromUtf8("CAF\u00C9.TXT"), "x");

    EXPECT_EQ(findFile(dir.path(), "A.TXT")->filename(), "A.TXT");
    EXPECT_EQ(findFile(dir.path(), "a.txt")->filename(), "a.txt");
    EXPECT_EQ(findFile(dir.path(), "A.txt")->filename(), "A.TXT");  // first by byte order
    EXPECT_TRUE(findFile(dir.path(), "caf\u00E9.txt"));
    EXPECT_TRUE(sameFileName("\u0160KODA", "\u0161koda"));
    EXPECT_FALSE(sameFileName("cafe", "caf\u00E9"));
}

TEST(TextReading, LinesEndInCrLfLfOrCrAlike)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"one\r\n", {"one"}},
        {"", {}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"last line without ending", {"last line without ending"}},
        {"caf\xE9\r\n\x80" "5\r\n", {"caf\u00E9", "\u20AC5"}},
    };
    // clang-format on
    TempFolder dir;
    for (const auto& c : cases) {
        writeBytes(dir / "in.txt", c.bytes);
        EXPECT_EQ(readAllWithReader(dir / "in.txt"), c.lines) << testing::PrintToString(c.bytes);
        EXPECT_EQ(readLines(dir / "in.txt"), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST(TextReading, CommaValuesAsWrittenBack_AndWhatABrokenLineBroke)
{
    using Fault = CommaValues::Fault;
    const struct {
        const char* line;
        std::vector<std::string> values;
        Fault fault;
    } cases[] = {
        {"  1001 , 12\t,x", {"1001", "12", "x"}, Fault::None},
        {"\"A, B \" ,7", {"A, B ", "7"}, Fault::None},
        {"", {""}, Fault::None},
        {"1,", {"1", ""}, Fault::None},
        {"\"open, to the end", {"open, to the end"}, Fault::NoClosingQuote},
        {"\"A\" tail,2", {"A", "2"}, Fault::TextAfterQuote},
    };
    for (const auto& c : cases) {
        const CommaValues read = readCommaValues(c.line);
        EXPECT_EQ(read.values, c.values) << c.line;
        EXPECT_EQ(read.fault, c.fault) << c.line;
    }
}

TEST(TextReading, CrLfSplitAcrossTheReadersBlocks)
{
    TempFolder dir;
    // The reader takes 64 KiB at a time: put the CR last in the first block.
    const std::string first((1 << 16) - 1, 'x');
    writeBytes(dir / "big.txt", first + "\r\nsecond\r\n");
    EXPECT_THAT(readAllWithReader(dir / "big.txt"), ElementsAre(first, "second"));
}

TEST(TextReading, MissingFileOrFolderAreErrors53And76)
{
    TempFolder dir;
    EXPECT_EQ(errorNumberOf([&] { LineReader r(dir / "none.txt"); }), err::FileNotFound);
    EXPECT_EQ(errorNumberOf([&] { readTextFile(dir / "nodir" / "none.txt"); }), err::PathNotFound);
    EXPECT_EQ(errorNumberOf([&] { readTextFile(dir.path()); }), err::PathFileAccess);
}

TEST(FixedWidth, AccentedTextThroughAFileAndBackKeepsEveryColumn)
{
    struct Column {
        std::size_t start, width;
    };
    const std::vector<Column> columns = {{0, 10}, {10, 4}, {14, 6}, {20, 8}, {28, 5}};
    TempFolder dir;
    {
        TextFileWriter out(dir / "20261212.QV");
        out.writeLine(fixedField("Caf\u00E9 Cr\u00E8me", 10) +  // exactly its width
                      fixedField("M\u00FCller", 4) +          // cut: "Müll"
                      "000042" + "    12.5" +                 // numbers as their writers give them
                      fixedField("", 5));                     // blanks
        out.writeLine(fixedField("\u00C0 la carte", 10) + fixedField("", 4) + "-00007" + fixedField("\u20AC", 8) +
                      fixedField("\u00F1\u00F1\u00F1\u00F1\u00F1\u00F1", 5));
        out.commit();
    }
    const std::string bytes = readBytes(dir / "20261212.QV");
    EXPECT_EQ(bytes, "Caf\xE9 Cr\xE8me" "M\xFCll" "000042" "    12.5" "     \r\n"
                     "\xC0 la carte" "    " "-00007" "\x80       " "\xF1\xF1\xF1\xF1\xF1\r\n");

    const auto lines = readLines(dir / "20261212.QV");
    ASSERT_EQ(lines.size(), 2u);
    // clang-format off
    const std::vector<std::vector<std::string>> expected = {
        {"Caf\u00E9 Cr\u00E8me", "M\u00FCll", "000042", "    12.5", "     "},
        {"\u00C0 la carte", "    ", "-00007", "\u20AC       ", "\u00F1\u00F1\u00F1\u00F1\u00F1"},
    };
    // clang-format on
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string record = utf8ToCp1252(lines[l]);
        ASSERT_EQ(record.size(), 33u);
        for (std::size_t c = 0; c < columns.size(); ++c)
            EXPECT_EQ(cp1252ToUtf8(record.substr(columns[c].start, columns[c].width)), expected[l][c])
                << "line " << l << " column " << c;
    }
}

TEST(AtomicWrite, AFailedRunLeavesNoFileAndTheOldOneUntouched)
{
    TempFolder dir;
    try {
        TextFileWriter out(dir / "new.txt");
        out.writeLine("first record");
        EXPECT_THAT(dir.names(), testing::SizeIs(1));  // only the temporary file so far
        throw std::runtime_error("run failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(dir.names().empty());

    writeBytes(dir / "old.txt", "previous week\r\n");
    {
        TextFileWriter out(dir / "old.txt");
        out.writeLine("half a file");
    }
    EXPECT_THAT(dir.names(), ElementsAre("old.txt"));
    EXPECT_EQ(readBytes(dir / "old.txt"), "previous week\r\n");

    {
        TextFileWriter out(dir / "old.txt");
        out.writeLine("this week");
        out.commit();
        EXPECT_EQ(out.linesWritten(), 1u);
    }
    EXPECT_THAT(dir.names(), ElementsAre("old.txt"));
    EXPECT_EQ(readBytes(dir / "old.txt"), "this week\r\n");
}

// A name the file cannot take (a folder stands there) is said with the
// file and the system's reason; the temporary file goes.
TEST(AtomicWrite, ANameTheFileCannotTakeIsRefusedWithTheFileAndTheReason)
{
    TempFolder dir;
    const fs::path target = dir / "week.B";
    fs::create_directory(target);
    writeBytes(target / "inside", "x");
    try {
        AtomicFile out(target);
        out.write("new B");
        out.commit();
        ADD_FAILURE() << "put in place over a folder";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::PathFileAccess);
        EXPECT_EQ(e.description(), "Path/File access error (" + pathToUtf8(target) + ": " +
                                       std::generic_category().message(EISDIR) + ")");
    }
    EXPECT_THAT(dir.names(), ElementsAre("week.B"));
}

TEST(FileCopy, OntoItselfIsRefusedAndTheFileKept)
{
    TempFolder dir;
    writeBytes(dir / "20261212.QV", "the only copy\r\n");
    EXPECT_EQ(errorNumberOf([&] { copyFile(dir / "20261212.QV", dir / "20261212.QV"); }), err::PathFileAccess);
    EXPECT_EQ(errorNumberOf([&] { copyFile(dir / "20261212.QV", dir / "." / "20261212.QV"); }), err::PathFileAccess);
    fs::create_hard_link(dir / "20261212.QV", dir / "link.QV");
    EXPECT_EQ(errorNumberOf([&] { copyFile(dir / "link.QV", dir / "20261212.QV"); }), err::PathFileAccess);
    EXPECT_EQ(readBytes(dir / "20261212.QV"), "the only copy\r\n");
    EXPECT_THAT(dir.names(), ElementsAre("20261212.QV", "link.QV"));
}

TEST(FileCopy, CopiesBytesAsTheyAreAndReplacesTheTarget)
{
    TempFolder dir;
    fs::create_directory(dir / "drive");
    const std::string bytes = std::string("caf\xE9\r\n\0\x81", 8) + std::string(70000, 'z');
    writeBytes(dir / "src.QV", bytes);
    writeBytes(dir / "drive" / "src.QV", "older");
    copyFile(dir / "src.QV", dir / "drive" / "src.QV");
    EXPECT_EQ(readBytes(dir / "drive" / "src.QV"), bytes);
}

TEST(OutputFolder, MissingOrNotAFolderIsDriveNotReady71)
{
    TempFolder dir;
    writeBytes(dir / "src.QV", "x");
    writeBytes(dir / "plainfile", "x");
    const fs::path missing = dir / "A";
    EXPECT_EQ(errorNumberOf([&] { copyFile(dir / "src.QV", missing / "src.QV"); }), err::DriveNotReady);
    EXPECT_EQ(errorNumberOf([&] { requireOutputFolder(missing); }), err::DriveNotReady);
    EXPECT_EQ(errorNumberOf([&] { requireOutputFolder(dir / "plainfile"); }), err::DriveNotReady);
    EXPECT_EQ(errorNumberOf([&] { requireOutputFolder(dir.path()); }), 0);
    EXPECT_TRUE(folderIsWritable(dir.path()));
    EXPECT_THAT(dir.names(), ElementsAre("plainfile", "src.QV"));  // the probe is gone
}

// Output written into a folder is refused as what is wrong with the folder,
// named in the message.
TEST(OutputFolder, AMissingFolderIsNamedAsNotFound)
{
    TempFolder dir;
    const fs::path missing = dir / "out";
    try {
        TextFileWriter out(missing / "x.txt");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);
        EXPECT_EQ(e.description(), "Folder not found: " + pathToUtf8(missing));
    }
}

TEST(OutputFolder, AReadOnlyFolderIsPermissionDenied)
{
    TempFolder dir;
    const fs::path missing = dir / "out";
    fs::create_directory(missing);
    fs::permissions(missing, fs::perms::owner_read | fs::perms::owner_exec);
    if (folderIsWritable(missing))
        GTEST_SKIP() << "permissions are not enforced for this user";
    try {
        TextFileWriter out(missing / "x.txt");
        ADD_FAILURE() << "wrote into a read-only folder";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::PermissionDenied);
        EXPECT_EQ(e.description(), "Permission denied: the folder " + pathToUtf8(missing) + " cannot be written.");
    }
    fs::permissions(missing, fs::perms::owner_all);
}

TEST(FileOperations, ErrorsCarryTheNumbersTheScreensTest)
{
    TempFolder dir;
    writeBytes(dir / "a.txt", "a");
    writeBytes(dir / "b.txt", "b");

    EXPECT_EQ(errorNumberOf([&] { copyFile(dir / "none.txt", dir / "c.txt"); }), err::FileNotFound);
    EXPECT_EQ(errorNumberOf([&] { deleteFile(dir / "none.txt"); }), err::FileNotFound);
    EXPECT_EQ(errorNumberOf([&] { deleteFile(dir / "nodir" / "none.txt"); }), err::PathNotFound);
    EXPECT_EQ(errorNumberOf([&] { renameFile(dir / "none.txt", dir / "c.txt"); }), err::FileNotFound);
    EXPECT_EQ(errorNumberOf([&] { renameFile(dir / "a.txt", dir / "b.txt"); }), 58);
    EXPECT_EQ(errorNumberOf([&] { renameFile(dir / "a.txt", dir / "nodir" / "b.txt"); }), err::PathNotFound);
    EXPECT_EQ(readBytes(dir / "b.txt"), "b");

    renameFile(dir / "a.txt", dir / "c.txt");
    EXPECT_EQ(readBytes(dir / "c.txt"), "a");
    deleteFile(dir / "b.txt");
    deleteFile(dir / "c.txt");
    EXPECT_FALSE(deleteFileIfExists(dir / "b.txt"));
    EXPECT_TRUE(dir.names().empty());

    createFolder(dir / "x" / "y");
    EXPECT_TRUE(folderExists(dir / "x" / "y"));
    writeBytes(dir / "x" / "b.TXT", "");
    writeBytes(dir / "x" / "A.txt", "");
    EXPECT_THAT(listFiles(dir / "x"), ElementsAre("A.txt", "b.TXT"));
    EXPECT_TRUE(listFiles(dir / "none").empty());
}

namespace {

// Two files written under temporary names, for the set tests.
struct TwoFiles {
    explicit TwoFiles(const TempFolder& dir) : first(dir / "week.A"), second(dir / "week.B")
    {
        first.write("new A");
        second.write("new B");
    }
    std::vector<AtomicFile*> set() { return {&first, &second}; }
    AtomicFile first;
    AtomicFile second;
};

}  // namespace

TEST(FileSet, PutInPlaceTogether)
{
    TempFolder dir;
    writeBytes(dir / "week.A", "old A");
    {
        TwoFiles files(dir);
        commitTogether(files.set());
    }
    EXPECT_EQ(readBytes(dir / "week.A"), "new A");
    EXPECT_EQ(readBytes(dir / "week.B"), "new B");
    EXPECT_THAT(dir.names(), ElementsAre("week.A", "week.B"));
}

// The second file cannot take its place (a folder of that name): the first
// keeps its earlier contents, a new one is not left, and the message names
// the file that failed.
TEST(FileSet, WhenOneCannotBePlacedNoneIs)
{
    for (const bool firstExisted : {true, false}) {
        TempFolder dir;
        if (firstExisted)
            writeBytes(dir / "week.A", "old A");
        std::filesystem::create_directory(dir / "week.B");
        writeBytes(dir / "week.B" / "inside", "x");
        try {
            TwoFiles files(dir);
            commitTogether(files.set());
            ADD_FAILURE() << "the set was put in place";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::PathFileAccess);
            EXPECT_NE(e.description().find("week.B"), std::string::npos) << e.description();
        }
        if (firstExisted) {
            EXPECT_EQ(readBytes(dir / "week.A"), "old A");
            EXPECT_THAT(dir.names(), ElementsAre("week.A", "week.B"));
        } else {
            EXPECT_THAT(dir.names(), ElementsAre("week.B"));
        }
    }
}

// Only the temporary files of the file's own name go; others' temporary
// files, look-alikes and the file itself stay.
TEST(TemporaryLeftovers, OnlyTheFilesOwnPatternIsRemoved)
{
    TempFolder dir;
    for (const char* name : {"~20130405.QV.0a1b2c3d.tmp", "~20130405.QV.ffffffff.tmp", "20130405.QV",
                             "~20130405.ZR.0a1b2c3d.tmp", "~20130405.QV.0a1b2c3.tmp", "~20130405.QV.0A1B2C3D.tmp",
                             "~20130405.QV.0a1b2c3d.txt", "x~20130405.QV.0a1b2c3d.tmp"})
        writeBytes(dir / name, "x");
    removeTemporaryLeftovers(dir / "20130405.QV");
    EXPECT_THAT(dir.names(), ElementsAre("20130405.QV", "x~20130405.QV.0a1b2c3d.tmp", "~20130405.QV.0A1B2C3D.tmp",
                                         "~20130405.QV.0a1b2c3.tmp", "~20130405.QV.0a1b2c3d.txt",
                                         "~20130405.ZR.0a1b2c3d.tmp"));
}

// One holder at a time; the claim's companion file goes with its holder.
TEST(FileClaim, OneHolderAtATime)
{
    TempFolder dir;
    const auto target = dir / "20130405.QV";
    std::unique_ptr<FileClaim> first;
    std::unique_ptr<FileClaim> second;
    ASSERT_EQ(FileClaim::tryClaim(target, first), FileClaim::Result::Claimed);
    EXPECT_EQ(FileClaim::tryClaim(target, second), FileClaim::Result::Taken);
    EXPECT_FALSE(second);
    EXPECT_EQ(FileClaim::tryClaim(dir / "20130405.ZR", second), FileClaim::Result::Claimed);
    second.reset();
    first.reset();
    EXPECT_TRUE(dir.names().empty());
    EXPECT_EQ(FileClaim::tryClaim(target, second), FileClaim::Result::Claimed);
    EXPECT_EQ(FileClaim::tryClaim(dir / "missing" / "x", first), FileClaim::Result::Unavailable);
}

namespace {

// A file of `name` kept open and flock-ed, as a writer of another process
// holds its temporary file.
class HeldLock {
public:
    explicit HeldLock(const fs::path& name) : fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC))
    {
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << name;
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

}  // namespace

// Two workstations write the same file in one shared folder: one's cleaner
// removes what a killed writer left (nobody holds it) and a link at such a
// name (nothing else is touched), but keeps what a live writer holds, also
// once it is written and waits to be put in place.
TEST(TemporaryLeftovers, WhatNoLiveWriterHoldsGoes_ALiveWritersFileStays)
{
    TempFolder dir;
    TempFolder elsewhere;
    const fs::path target = dir / "warnings_bid.txt";
    writeBytes(dir / "~warnings_bid.txt.0a1b2c3d.tmp", "killed writer's");
    writeBytes(dir / "~warnings_bid.txt.11111111.tmp", "held by a writer elsewhere");
    writeBytes(elsewhere / "own", "untouched");
    fs::create_symlink(elsewhere / "own", dir / "~warnings_bid.txt.22222222.tmp");
    const HeldLock elsewhereWriting(dir / "~warnings_bid.txt.11111111.tmp");
    AtomicFile writing(target);
    writing.write("being written");
    AtomicFile finished(dir / "other.txt");
    finished.write("waiting to be placed");
    finished.finish();

    removeTemporaryLeftovers(target);
    removeTemporaryLeftovers(dir / "other.txt");

    EXPECT_THAT(dir.names(), testing::UnorderedElementsAre(writing.temporaryPath().filename().string(),
                                                           finished.temporaryPath().filename().string(),
                                                           "~warnings_bid.txt.11111111.tmp"));
    EXPECT_EQ(readBytes(elsewhere / "own"), "untouched");
    writing.commit();
    finished.place();
    EXPECT_EQ(readBytes(target), "being written");
    EXPECT_EQ(readBytes(dir / "other.txt"), "waiting to be placed");
}

// A writer whose file's name changes from run to run (a dated name) removes
// the leftovers of every name of its pattern, and only those.
TEST(TemporaryLeftovers, OfEveryNameAWriterAccepts)
{
    TempFolder dir;
    for (const char* name : {"~warnings20261213_080000.txt.0a1b2c3d.tmp", "~warnings20261214_090507.txt.ffffffff.tmp",
                             "~warnings_bid.txt.0a1b2c3d.tmp", "warnings20261213_080000.txt"})
        writeBytes(dir / name, "x");
    removeTemporaryLeftovers(dir.path(), [](std::string_view name) { return name.starts_with("warnings2"); });
    EXPECT_THAT(dir.names(), ElementsAre("warnings20261213_080000.txt", "~warnings_bid.txt.0a1b2c3d.tmp"));
}

// A cleaner of the folder (another workstation's writer of one of the files)
// runs while a set is being put in place: the set's earlier files, kept
// under temporary names to bring back, and its files written but not yet
// placed, stay; the set is put in place whole or not at all.
TEST(FileSet, ACleanerMeanwhileLeavesTheSetsFiles)
{
    for (const bool secondPlaceable : {true, false}) {
        SCOPED_TRACE(secondPlaceable ? "the set placed" : "the second file cannot be placed");
        TempFolder dir;
        writeBytes(dir / "week.A", "old A");
        if (!secondPlaceable) {
            fs::create_directory(dir / "week.B");
            writeBytes(dir / "week.B" / "inside", "x");
        }
        // Once the first file is in place, as the second is placed.
        const testsupport::BeforeRename cleaner(dir / "week.B", [&] {
            removeTemporaryLeftovers(dir / "week.A");
            removeTemporaryLeftovers(dir / "week.B");
        });
        try {
            TwoFiles files(dir);
            commitTogether(files.set());
            EXPECT_TRUE(secondPlaceable) << "the set was put in place";
        } catch (const Error& e) {
            EXPECT_FALSE(secondPlaceable) << e.description();
        }
        EXPECT_TRUE(cleaner.ran());
        EXPECT_EQ(readBytes(dir / "week.A"), secondPlaceable ? "new A" : "old A");
        if (secondPlaceable) {
            EXPECT_EQ(readBytes(dir / "week.B"), "new B");
        }
        EXPECT_THAT(dir.names(), ElementsAre("week.A", "week.B"));
    }
}

// A claim the file system refuses to lock (one without locks) leaves no
// companion file behind; a claim another holder has keeps it.
TEST(FileClaim, ALockTheFileSystemRefusesLeavesNoCompanionFile)
{
    TempFolder dir;
    const auto target = dir / "sales.csv";
    std::unique_ptr<FileClaim> claim;
    {
        testsupport::RefusedLocks refusing;
        EXPECT_EQ(FileClaim::tryClaim(target, claim), FileClaim::Result::Unavailable);
    }
    EXPECT_TRUE(dir.names().empty());

    ASSERT_EQ(FileClaim::tryClaim(target, claim), FileClaim::Result::Claimed);
    std::unique_ptr<FileClaim> second;
    EXPECT_EQ(FileClaim::tryClaim(target, second), FileClaim::Result::Taken);
    EXPECT_THAT(dir.names(), ElementsAre("~sales.csv.lock"));
}
