// The warnings files of the line-checking runs, in an import or data folder
// that a group may share: whatever a member put at the file's name (a
// symbolic link or a second name of another user's file, a FIFO) is
// replaced by the warnings, never written through or waited on; and what an
// interrupted writing of the file left goes with the next run.

#include "import/engine/onhand_run.h"
#include "import/engine/sales_run.h"

#include "common/no_hang.h"
#include "common/other_user.h"
#include "import_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace importengine;
using namespace importtest;
using platform::Answer;

// A run that writes one warnings file, and what the file then holds.
struct WarningsRun {
    const char* file;
    bool inDataFolder;  // else the import folder
    std::function<void(ImportFixture&)> run;
    std::string warnings;
};

// clang-format off
const WarningsRun runs[] = {
    {"warnings_sales.txt", false,
     [](ImportFixture& f) {
         f.customer(10);
         f.item(471);
         f.file("sales.csv", {"10,1/5/2024,3,471", "10,1/5/2024,3,888"});
         f.boxes.answer({Answer::No, Answer::No});
         runSalesImport({f.dbPath, f.importFolder, peachtreeSalesSource(true), {}, f.folder.path()}, f.port);
     },
     "ITEM NOT FOUND: 888  \r\n"},
    {"warnings.txt", true,
     [](ImportFixture& f) {
         SalesRunRequest request{f.dbPath, f.importFolder, vantrySource(), {}, f.folder.path()};
         request.readSheet = [](const fs::path&, const std::string&) {
             std::vector<std::string> headings(17), row(17);
             headings[0] = "UPC";
             row[0] = "99999";
             row[1] = "991";
             row[2] = "1/5/2024";
             row[5] = "CAF\u00c9 MINTS";
             row[8] = "1";
             row[16] = "10";
             return platform::SheetRows{headings, row};
         };
         f.customer(10);
         f.boxes.answer(Answer::No);
         runSalesImport(request, f.port);
     },
     // Windows-1252, as every file of the system: an accented letter in one byte.
     "Warning: UPC Number 99999 not found - CAF\xc9 MINTS\r\nEnd of Warnings\r\n"},
    {"warnings_item.txt", false,
     [](ImportFixture& f) {
         f.item(77);
         f.file("item.csv", {"77,5,x"});
         f.boxes.answer(Answer::No);
         runOnHandImport({f.dbPath, f.importFolder, peachtreeOnHandLayout(true), f.folder.path()}, f.port);
     },
     "NON-NUMERIC QTY Set to zero: 77  5,x  Qty: 5,x\r\n"},
};
// clang-format on

struct Standing {
    const char* what;
    std::function<void(const fs::path& name, const fs::path& victim)> put;
};

TEST(WarningsFiles, WhatAMemberPutAtTheNameIsReplaced_AnotherUsersFileNeverWritten)
{
    SKIP_UNLESS_ROOT();
    // clang-format off
    const Standing standing[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}},
        {"a member's link to the user's own file", [](const fs::path& name, const fs::path& victim) {
             fs::create_symlink(victim, name);
             ASSERT_EQ(::lchown(name.c_str(), testsupport::kOtherId, testsupport::kOtherId), 0);
         }},
        {"a member's link to a missing file", [](const fs::path& name, const fs::path& victim) {
             fs::create_symlink(victim.native() + "-missing", name);
             ASSERT_EQ(::lchown(name.c_str(), testsupport::kOtherId, testsupport::kOtherId), 0);
         }},
        {"a second name of the user's own file", [](const fs::path& name, const fs::path& victim) {
             fs::create_hard_link(victim, name);
         }},
        {"a FIFO", [](const fs::path& name, const fs::path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0); }},
    };
    // clang-format on
    const testsupport::NoHang noHang;
    for (const WarningsRun& r : runs) {
        for (const Standing& s : standing) {
            SCOPED_TRACE(std::string(r.file) + " with " + s.what + " at its name");
            ImportFixture f;
            testsupport::TempFolder elsewhere;
            const fs::path victim = elsewhere / "own";
            testsupport::writeBytes(victim, "the user's own\n");
            ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
            const fs::path name = (r.inDataFolder ? f.folder.path() : f.importFolder) / r.file;
            s.put(name, victim);

            r.run(f);

            EXPECT_EQ(testsupport::readBytes(victim), "the user's own\n");
            struct stat st {};
            ASSERT_EQ(::stat(victim.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u);
            EXPECT_FALSE(fs::exists(victim.native() + "-missing"));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
            EXPECT_EQ(testsupport::readBytes(name), r.warnings);
        }
    }
}

// Two members of a group share the data folder, and its import folder is a
// sticky group folder where each member's files stay their own: the second
// member's on-hand import, where the first left warnings_item.txt, imports
// and puts its warnings into that file, which stays the first member's.
TEST(WarningsFiles, AMembersImportWritesTheOtherMembersWarningsFileInAStickyFolder)
{
    SKIP_UNLESS_ROOT();
    using testsupport::kDataOwner;
    using testsupport::kOtherMember;
    using testsupport::kSharedGroup;
    ImportFixture f;
    f.item(77, "An Item", 1, 1);
    f.item(88, "Another", 1, 1);
    f.file("item.csv", {"77,5", "88,x"});
    f.db.reset();
    const auto share = [](const fs::path& path, mode_t mode) {
        ASSERT_EQ(::chown(path.c_str(), 0, kSharedGroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    };
    share(f.folder.path(), 02770);
    share(f.dbPath, 0664);
    share(f.importFolder, 03770);
    const fs::path warnings = f.importFolder / "warnings_item.txt";
    testsupport::writeBytes(warnings, "the first member's warnings of an earlier run\r\n");
    ASSERT_EQ(::chown(warnings.c_str(), kDataOwner, kSharedGroup), 0);
    ASSERT_EQ(::chmod(warnings.c_str(), 0664), 0);
    struct stat before {};
    ASSERT_EQ(::stat(warnings.c_str(), &before), 0);
    f.boxes.answer(Answer::No);

    testsupport::OtherUser second(
        [&](testsupport::OtherUser& me) {
            runOnHandImport({f.dbPath, f.importFolder, peachtreeOnHandLayout(true), f.folder.path()}, f.port);
            me.send(f.boxes.last().request.text);
        },
        kOtherMember, {kOtherMember, kSharedGroup});

    EXPECT_EQ(second.receive(), "The import was successful.  5 total on-hand units updated. Total items: 2");
    f.db = std::make_unique<platform::Database>(f.dbPath);
    EXPECT_EQ(f.stock(77), "5/5");
    EXPECT_EQ(f.stock(88), "0/0");
    EXPECT_EQ(testsupport::readBytes(warnings), "NON-NUMERIC QTY Set to zero: 88  x  Qty: x\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(warnings.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, kDataOwner);
}

// A run killed while it wrote the warnings file left it under its
// temporary name: the next run removes that, and nothing else.
TEST(WarningsFiles, TheNextRunRemovesWhatAnInterruptedOneLeft)
{
    for (const WarningsRun& r : runs) {
        SCOPED_TRACE(r.file);
        ImportFixture f;
        const fs::path folder = r.inDataFolder ? f.folder.path() : f.importFolder;
        const std::string left = std::string("~") + r.file + ".0a1b2c3d.tmp";
        const std::string other = "~other.txt.0a1b2c3d.tmp";
        testsupport::writeBytes(folder / left, "half a file");
        testsupport::writeBytes(folder / other, "another writer's");

        r.run(f);

        EXPECT_FALSE(fs::exists(folder / left));
        EXPECT_TRUE(fs::exists(folder / other));
        EXPECT_EQ(testsupport::readBytes(folder / r.file), r.warnings);
    }
}

}  // namespace
