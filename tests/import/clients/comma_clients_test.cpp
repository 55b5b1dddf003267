// The comma-separated client files: Perrow sales.csv and inv.csv, Zendry
// sales.txt and inv.txt, checked into the log, asked, then posted in one
// transaction with the posting's boxes; and every client stock file left as
// it was by a failure half-way.

#include "import/clients/comma_sources.h"
#include "import/clients/msa_sources.h"
#include "import/clients/quessel_invoices.h"
#include "import/engine/onhand_run.h"
#include "import/engine/sales_run.h"

#include "client_fixture.h"
#include "common/kill_points.h"
#include "import/engine/import_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#endif

namespace {

using namespace importclients;
using namespace importengine;
using namespace importtest;
using clienttest::ClientFixture;
using platform::Answer;

// Fixture for the comma-separated clients: each helper runs a real import against the fixture's
// database, import folder and recording port, so a test only writes files, queues box answers and
// checks the results.
class CommaClients : public ClientFixture, public ::testing::Test {
protected:
    SalesRunResult sales(CommaClient client)
    {
        // The fourth member of the request is left empty. The outcome and the boxes shown through
        // `port` are what the tests check.
        return runSalesImport({dbPath, importFolder, commaSalesSource(client), {}, folder.path()}, port);
    }
    OnHandResult onHand(CommaClient client)
    {
        return runOnHandImport({dbPath, importFolder, commaOnHandLayout(client), folder.path()}, port);
    }
    // Perrow files name customers by this alternate number. In the first test, the file's A17
    // posts as customer 17.
    void customerAlt(long number, const std::string& alt)
    {
        // Creates the customer row first, so the UPDATE below has a row to change.
        customer(number);
        db->exec("UPDATE Customer SET C_AltNumber = ? WHERE C_Number = ?", {alt, number});
    }
};

// Worked trace. The line starting with ';' is a heading and draws no warning. 1001 posts 12 at
// 2.50. A1001 matches " a17 " and "xyz100 " despite the blanks and letter case, so it posts 3 at
// price 0. NOPE, qty x and the date with a leading blank are each reported and left out. That
// makes 4 warnings, 2 lines and 12+3 = 15 units.
TEST_F(CommaClients, PerrowSales_LogsEveryWarning_AsksWithTheCount_ThenBoxesEachAndPostsTheGoodLines)
{
    customerAlt(17, "A17");
    itemMessage(471, "XYZ100");
    file("SALES.CSV", {";Invoice,Date,Customer,Item,Qty,Price",
                       "1001,1/31/2013 10:15,A17,XYZ100,12,2.50",
                       "A1001,2/1/2013, a17 ,xyz100 ,3,abc",
                       "1003,2/1/2013,A17,NOPE,4,1",
                       "1004,2/1/2013,A17,XYZ100,x,1",
                       "1005, 2/1/2013,A17,XYZ100,1,1,ignored"});
    // A single Yes answers the warnings question. The remaining boxes (the four detail boxes and
    // the completion box) are also expected to show.
    boxes.answer(Answer::Yes);

    const auto result = sales(CommaClient::Perrow);

    EXPECT_EQ(result.outcome, RunOutcome::Posted);
    // The log lines are worded differently from the boxes' texts (no full stop after "zero" or
    // "processed"). Both forms are pinned exactly.
    EXPECT_EQ(port.progress.lines,
              (std::vector<std::string>{
                  "Processing occurring ...",
                  "Warning: Non-numeric price will be set to zero  Item: xyz100   Price: abc",
                  "Warning: Item Number NOPE not found  QTY = 4",
                  "Warning: Non-numeric qty will not be processed  Item: XYZ100  Qty: x",
                  "Warning: Invalid Date will not be processed  Item: XYZ100  Date: ",
              }));
    EXPECT_EQ(shown(),
              (std::vector<std::string>{
                  "Data Import Warnings: 4 | Some items were not found or some data was invalid ... Do you wish to "
                  "proceed anyway ?",
                  "INVALID PRICE - SET To ZERO | Warning: Non-numeric price will be set to zero.  Item: xyz100   "
                  "Price: abc",
                  "ITEM NOT FOUND | Warning: Item Number NOPE not found ",
                  "INVALID QUANTITY | Warning: Non-numeric qty will not be processed.  Item: XYZ100  Qty: x",
                  "INVALID DATE | Warning: Invalid Date will not be processed.  Item: XYZ100  Date: ",
                  "Data Import Complete | Processing complete.\r\n\r\nTotal line items: 2\r\nTotal Quantity Sold: 15",
              }));
    // Rows read: customer, 0, item, quantity twice, date, invoice, price. The time 10:15 is
    // dropped. The invoice A1001 is stored as 0, and the bad price as 0.
    EXPECT_EQ(tracking(), (std::vector<std::string>{"17 0 471 12 12 1/31/2013 1001 2.5",
                                                    "17 0 471 3 3 2/1/2013 0 0"}));
    // A posted file is removed from the import folder.
    EXPECT_FALSE(inImportFolder("SALES.CSV"));
}

// Three ways to stop before posting. A missing customer gets an OK-only refusal. A warning is
// answered No. A clean file's question is answered No. In each case nothing is posted and the file
// stays.
TEST_F(CommaClients, ACustomerNotFoundRefusesTheFile_NoKeepsIt_AndNoToACleanFileEmptiesNothingButTheLog)
{
    customerAlt(17, "A17");
    itemMessage(471, "XYZ100");
    struct Case {
        std::string line;
        Answer answer;
        std::string box;
    } cases[] = {
        {"1,1/31/2013,B99,XYZ100,1,1", Answer::OK,
         "Data Import Warnings: 1 | Data Cannot Be Processed\r\nCustomer(s) not found or invalid date(s)"},
        {"1,1/31/2013,A17,XYZ100,1,x", Answer::No,
         "Data Import Warnings: 1 | Some items were not found or some data was invalid ... Do you wish to proceed "
         "anyway ?"},
        {"1,1/31/2013,A17,XYZ100,1,1", Answer::No, "Data Import | Data Verified ... OK to process ?"},
    };
    for (const auto& c : cases) {
        file("sales.csv", {c.line});
        // Clearing first makes `shown()` hold only this run's single box.
        boxes.clear();
        boxes.answer(c.answer);
        EXPECT_NE(sales(CommaClient::Perrow).outcome, RunOutcome::Posted) << c.line;
        EXPECT_EQ(shown(), std::vector<std::string>{c.box}) << c.line;
        EXPECT_TRUE(tracking().empty()) << c.line;
        EXPECT_TRUE(inImportFolder("sales.csv")) << c.line;
    }
}

// Customer 18 and item 472 have empty keys. A blank field in the file must not match them.
TEST_F(CommaClients, ABlankKeyFindsNobody_NotTheRowWithAnEmptyAlternateNumber)
{
    customerAlt(17, "A17");
    customerAlt(18, "");
    itemMessage(471, "XYZ100");
    itemMessage(472, "");

    // A blank item is not found: told, the line left out.
    file("sales.csv", {";heading", "1,1/31/2013,A17,XYZ100,2,1", "2,1/31/2013,A17,  ,5,1"});
    boxes.answer(Answer::Yes);
    sales(CommaClient::Perrow);
    EXPECT_EQ(port.progress.lines, (std::vector<std::string>{"Processing occurring ...",
                                                            "Warning: Item Number    not found  QTY = 5"}));
    // Only the first line posts. The blank item's 5 units are left out, not booked to item 472.
    EXPECT_EQ(tracking(), std::vector<std::string>{"17 0 471 2 2 1/31/2013 1 1"});

    // A blank customer is not found: an error, the file refused.
    db->exec("DELETE FROM Item_Tracking");
    boxes.clear();
    port.progress.lines.clear();
    file("sales.csv", {"1,1/31/2013,A17,XYZ100,2,1", "2,1/31/2013, ,XYZ100,5,1"});
    EXPECT_EQ(sales(CommaClient::Perrow).outcome, RunOutcome::Refused);
    EXPECT_EQ(port.progress.lines,
              (std::vector<std::string>{"Processing occurring ...", "ERROR: Customer   not found"}));
    // A blank customer counts as one warning, and it refuses the file rather than asking.
    EXPECT_EQ(boxes.shown().front().request.title, "Data Import Warnings: 1");
    EXPECT_TRUE(tracking().empty());
    EXPECT_TRUE(inImportFolder("sales.csv"));
}

// Lines that are empty or hold only commas and blanks are skipped without any warning.
TEST_F(CommaClients, PerrowSales_AnEmptyOrBlankLineIsNoSalesLine)
{
    customerAlt(17, "A17");
    itemMessage(471, "XYZ100");
    // An empty line between two sales, a spreadsheet's empty rows (commas
    // and blanks only), one of blanks, and the exporter's blank last line:
    // the two sales post, with nothing to warn of.
    file("sales.csv",
         {"1,1/31/2013,A17,XYZ100,2,1", "", ",,,,,", "2,1/31/2013,A17,XYZ100,3,1", " , ,, , ", "   ", ",,,", ""});
    boxes.answer(Answer::Yes);
    EXPECT_EQ(sales(CommaClient::Perrow).outcome, RunOutcome::Posted);
    // No warnings, so the log holds only its opening line and the plain question is asked.
    EXPECT_EQ(port.progress.lines, std::vector<std::string>{"Processing occurring ..."});
    EXPECT_EQ(boxes.shown().front().request.text, "Data Verified ... OK to process ?");
    EXPECT_EQ(tracking(), (std::vector<std::string>{"17 0 471 2 2 1/31/2013 1 1", "17 0 471 3 3 1/31/2013 2 1"}));
    EXPECT_FALSE(inImportFolder("sales.csv"));

    // A line with one field that is not blank is a sales line: its blank
    // customer refuses the file.
    file("sales.csv", {"3,1/31/2013,A17,XYZ100,2,1", ",,,XYZ100,,"});
    boxes.clear();
    port.progress.lines.clear();
    EXPECT_EQ(sales(CommaClient::Perrow).outcome, RunOutcome::Refused);
    // The second log line names a blank customer (one space between "Customer" and "not").
    EXPECT_EQ(port.progress.lines.at(1), "ERROR: Customer  not found");
    // The 2 rows from the first run remain. The refused file added none.
    EXPECT_EQ(tracking().size(), 2u);
    EXPECT_TRUE(inImportFolder("sales.csv"));
}

// Zendry lines have no invoice field, so every row's invoice is 0. Customers are read by number,
// "17 " with a trailing blank still matches, and a quantity of -1 posts as -1.
TEST_F(CommaClients, ZendrySales_CustomersByNumber_InvoiceZero_AndLettersForACustomerRefuse)
{
    customer(17);
    itemMessage(471, "XYZ100");
    file("sales.txt", {"1/31/2013 08:00,17,XYZ100,12,2.50", "1/31/2013,17 ,XYZ100,-1,2.50"});
    boxes.answer(Answer::Yes);
    sales(CommaClient::Zendry);
    EXPECT_EQ(shown().front(), "Data Import | Data Verified ... OK to process ?");
    EXPECT_EQ(tracking(), (std::vector<std::string>{"17 0 471 12 12 1/31/2013 0 2.5",
                                                    "17 0 471 -1 -1 1/31/2013 0 2.5"}));
    EXPECT_FALSE(inImportFolder("sales.txt"));

    // Customer 17 has no alternate number here. Letters in the customer field find nobody, which
    // refuses the file.
    file("sales.txt", {"1/31/2013,A17,XYZ100,12,2.50"});
    boxes.clear();
    sales(CommaClient::Zendry);
    EXPECT_EQ(port.progress.lines.back(), "ERROR: Customer A17 not found");
    EXPECT_EQ(boxes.last().request.text, "Data Cannot Be Processed\r\nCustomer(s) not found or invalid date(s)");
    // The 2 earlier rows are unchanged.
    EXPECT_EQ(tracking().size(), 2u);
}

// Item 472's insert fails on the second of three lines. The first line's row must vanish too,
// which shows all lines post in one transaction.
TEST_F(CommaClients, AFailureHalfWayThroughThePostingLeavesTheSalesRecordAsBefore_AndKeepsTheFile)
{
    customerAlt(17, "A17");
    itemMessage(471, "XYZ100");
    itemMessage(472, "XYZ200");
    // The failure message is expected to contain "disk gone" (checked below).
    failOnInsertOf(472);
    struct Case {
        CommaClient client;
        std::string file;
        std::vector<std::string> lines;
    } cases[] = {
        {CommaClient::Perrow, "sales.csv",
         {"1,1/31/2013,A17,XYZ100,2,1", "2,1/31/2013,A17,XYZ200,5,1", "3,1/31/2013,A17,XYZ100,1,1"}},
        {CommaClient::Zendry, "sales.txt",
         {"1/31/2013,17,XYZ100,2,1", "1/31/2013,17,XYZ200,5,1", "1/31/2013,17,XYZ100,1,1"}},
    };
    for (const auto& c : cases) {
        file(c.file, c.lines);
        // Answers the verification question, so the posting itself starts and reaches the failing
        // insert.
        boxes.answer(Answer::Yes);

        EXPECT_EQ(sales(c.client).outcome, RunOutcome::Failed) << c.file;

        // The error box title starts with "Error: " followed by more text. Only the prefix is
        // compared.
        EXPECT_EQ(boxes.last().request.title.substr(0, 7), "Error: ") << c.file;
        EXPECT_NE(boxes.last().request.text.find("disk gone"), std::string::npos) << c.file;
        EXPECT_TRUE(tracking().empty()) << c.file;
        EXPECT_TRUE(inImportFolder(c.file)) << c.file;
    }
}

// Each run zeroes every item, then adds the file's quantities. A17: " a17 " gives 10, plus 5 (the
// third field is ignored) = 15. NOPE's 7 units are not found. "B2" with no quantity adds 0 with a
// warning, then B2,-3 gives -3. C3 is not in the file, so it ends at 0. Updated units: 10+5+0-3 =
// 12.
TEST_F(CommaClients, StockFiles_ZeroEveryItem_AddTheLines_AndReportTheUnitsFoundAndNotFound)
{
    for (const CommaClient client : {CommaClient::Perrow, CommaClient::Zendry}) {
        const bool perrow = client == CommaClient::Perrow;
        // Clears Inventory so that each client's pass starts from the same three items.
        db->exec("DELETE FROM Inventory");
        itemMessage(1, "A17", 50);
        itemMessage(2, "B2", 9);
        itemMessage(3, "C3", 4);
        std::vector<std::string> lines{"a17 ,10", "A17,5,third field", "NOPE,7", "B2", "B2,-3"};
        if (perrow)
            lines.insert(lines.begin(), ";Item,Qty");
        const std::string name = perrow ? "inv.csv" : "inv.txt";
        file(name, lines);
        boxes.clear();
        port.progress.lines.clear();
        boxes.answer(Answer::Yes);

        const auto result = onHand(client);

        EXPECT_TRUE(result.posted) << name;
        EXPECT_EQ(port.progress.lines,
                  (std::vector<std::string>{"Processing occurring ...", "Warning: Item Number NOPE not found  QTY= 7",
                                            "Warning: Non-numeric qty will be set to zero  Item: B2  Qty: "}))
            << name;
        EXPECT_EQ(shown(),
                  (std::vector<std::string>{
                      "Data Import Warnings: 2 | Some items were not found or some data was invalid ... Do you wish "
                      "to proceed anyway ?",
                      "INVALID QTY | Warning: Non-numeric qty will be set to zero  Item: B2  Qty: ",
                      "Import Successful | The import was successful.  12 total on-hand units updated ... Not Found "
                      "= 7",
                  }))
            << name;
        // `stock` shows two quantity columns, and both are set to the same total.
        EXPECT_EQ(stock(1), "15/15") << name;
        EXPECT_EQ(stock(2), "-3/-3") << name;
        EXPECT_EQ(stock(3), "0/0") << name;
        EXPECT_FALSE(inImportFolder(name)) << name;
    }
}

// First, a No answer leaves the stock untouched. Then a trigger aborts any non-zero quantity
// update for item 2. Zeroing item 2 passes but adding its 1 fails, so 50/50 and 9/9 afterwards
// prove the zeroing was rolled back as well.
TEST_F(CommaClients, StockFile_NoChangesNothing_AndAFailureHalfWayLeavesTheStockAsBefore)
{
    itemMessage(1, "A17", 50);
    itemMessage(2, "B2", 9);
    file("inv.csv", {"A17,10", "B2,1"});
    boxes.answer(Answer::No);
    EXPECT_FALSE(onHand(CommaClient::Perrow).posted);
    EXPECT_EQ(stock(1), "50/50");

    // The trigger stays in place for all four layouts below. Each layout must therefore fail at
    // item 2's quantity.
    db->exec("CREATE TRIGGER fail_half_way BEFORE UPDATE OF Inventory_Quarterly ON Inventory WHEN NEW.Item_Number = 2 "
             "AND NEW.Inventory_Quarterly <> 0 BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    // clang-format off
    const std::vector<std::pair<OnHandLayout, std::string>> cases{
        {commaOnHandLayout(CommaClient::Perrow), "inv.csv"},
        {commaOnHandLayout(CommaClient::Zendry), "inv.txt"},
        {quesselOnHandLayout(true), "skusqtyonhand.csv"},
        {msaOnHandLayout(false), "MSA_OnHand.txt"},
    };
    // clang-format on
    file("inv.txt", {"A17,10", "B2,1"});
    // The Quessel file gives items by number in fixed columns. The MSA file is tab-separated.
    file("skusqtyonhand.csv", {"         1  10", "         2  1"});
    file("MSA_OnHand.txt", {"A17\t10", "B2\t1"});
    // inv.csv is not written again: it is the file the No run left in place.
    for (const auto& [layout, name] : cases) {
        boxes.answer(Answer::Yes);
        // The run is handed a layout directly, so Quessel and MSA layouts go through the same
        // engine as the comma files.
        EXPECT_FALSE(runOnHandImport({dbPath, importFolder, layout, folder.path()}, port).posted) << name;
        EXPECT_EQ(boxes.last().request.title.substr(0, 7), "Error: ") << name;
        EXPECT_EQ(stock(1), "50/50") << name;
        EXPECT_EQ(stock(2), "9/9") << name;
        EXPECT_TRUE(inImportFolder(name)) << name;
    }
}

#ifndef _WIN32

// The two clients' sales files, each of two clean lines (customer 17, its
// alternate number A17; item 471, XYZ100).
struct SalesFile {
    // The client whose sales import reads this file.
    CommaClient client;
    std::string file;
    std::vector<std::string> lines;
};
// Each file posts 2 rows when clean. The tests count rows against `lines.size()`.
const SalesFile kSalesFiles[] = {
    {CommaClient::Perrow, "sales.csv", {"1001,1/31/2013,A17,XYZ100,12,2.50", "1002,1/31/2013,A17,XYZ100,3,1"}},
    {CommaClient::Zendry, "sales.txt", {"1/31/2013,17,XYZ100,12,2.50", "1/31/2013,17,XYZ100,3,1"}},
};

// A pipe between the test and a forked workstation, both ends closed with it:
// a reader whose other side is gone reads nothing and goes on.
class Signal {
public:
    // If the pipe cannot be made, both ends are -1. The destructor then closes nothing and
    // `received()` reports false.
    Signal()
    {
        if (::pipe(ends_) != 0)
            ends_[0] = ends_[1] = -1;
    }
    // Closes whichever ends this process still holds.
    ~Signal()
    {
        for (int e : ends_)
            if (e >= 0)
                ::close(e);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    // Each side keeps the end it uses.
    void sending() { closeEnd(0); }
    void receiving() { closeEnd(1); }
    void send()
    {
        const char c = 1;
        // The write's result is not checked. A reader that gets nothing is handled by
        // `received()`.
        [[maybe_unused]] const auto n = ::write(ends_[1], &c, 1);
    }
    bool received()
    {
        char c = 0;
        // True only when a byte arrived. End of file (0) and an error (-1) both give false.
        return ::read(ends_[0], &c, 1) == 1;
    }

private:
    void closeEnd(int end)
    {
        ::close(ends_[end]);
        // Marking the end closed keeps the destructor from closing it a second time.
        ends_[end] = -1;
    }
    int ends_[2];
};

// Waits for the child to end. Returns its exit status, or -1 when it ended any other way, such as
// by a signal.
int exitCode(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal returns -1, which never equals the 0 the test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two workstations on one data folder and one file: the second starts while
// the first one's "Processing complete" is open (its lines committed, the
// file not yet deleted). It is told that the file is in use and posts nothing.
TEST_F(CommaClients, TwoWorkstationsOnOneSalesFilePostItOnce)
{
    customerAlt(17, "A17");
    itemMessage(471, "XYZ100");
    for (const auto& c : kSalesFiles) {
        db->exec("DELETE FROM Item_Tracking");
        file(c.file, c.lines);
        Signal committed, resume;
        // The child keeps `committed`'s write end and `resume`'s read end.
        const pid_t first = testsupport::startChild({}, [&] {
            committed.sending();
            resume.receiving();
            // When the child's completion box appears, its lines are committed but the file is not
            // yet deleted. The child reports this, then waits until the parent lets it go on.
            Meanwhile boxesOfFirst(titled("Data Import Complete"), [&] {
                committed.send();
                resume.received();
            });
            boxesOfFirst.setDefaultAnswer(Answer::Yes);
            RecordingPort own;
            if (runSalesImport({dbPath, importFolder, commaSalesSource(c.client), {}, folder.path()}, own).outcome !=
                RunOutcome::Posted)
                throw std::runtime_error("not posted");
        });
        // The parent keeps the opposite ends. Closing its own write end of `committed` lets the
        // read below return false if the child dies early.
        committed.receiving();
        resume.sending();
        // ASSERT: without the child's signal, the rest of the case would test nothing.
        ASSERT_TRUE(committed.received()) << c.file;
        boxes.clear();
        boxes.setDefaultAnswer(Answer::Yes);

        // The second workstation finds the file held by the first. It is refused with "File In
        // Use" and posts nothing.
        EXPECT_EQ(sales(c.client).outcome, RunOutcome::Refused) << c.file;
        EXPECT_EQ(shown(), std::vector<std::string>{"File In Use | " + inputInUseText(c.file)}) << c.file;

        // Releases the child, which then finishes its run and deletes the file.
        resume.send();
        EXPECT_EQ(exitCode(first), 0) << c.file;
        // Exactly one copy of the file's lines is posted.
        EXPECT_EQ(tracking().size(), c.lines.size()) << c.file;
        EXPECT_FALSE(inImportFolder(c.file)) << c.file;
    }
}

// The file cannot be deleted while this lives: its folder made read-only
// where this user's permissions hold, else (the superuser) the file marked
// immutable where the file system has the mark.
class Undeletable {
public:
    // Saves the folder's permissions before changing them, so the destructor can restore them.
    explicit Undeletable(std::filesystem::path file)
        : file_(std::move(file)), folderPerms_(std::filesystem::status(file_.parent_path()).permissions())
    {
        namespace fs = std::filesystem;
        // Leaves the owner only read and execute on the folder. If that makes the folder
        // unwritable, the file cannot be removed and the folder stays this way.
        fs::permissions(file_.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        if (!platform::folderIsWritable(file_.parent_path()))
            return;
        // The folder is still writable despite the change (the superuser case). Its permissions
        // are restored, and the file's immutable flag is tried instead.
        fs::permissions(file_.parent_path(), folderPerms_);
#ifdef __linux__
        immutable_ = mark(true);
#endif
    }
    ~Undeletable()
    {
#ifdef __linux__
        // The flag is cleared before the folder's permissions are restored.
        if (immutable_)
            mark(false);
#endif
        std::filesystem::permissions(file_.parent_path(), folderPerms_);
    }
    Undeletable(const Undeletable&) = delete;
    Undeletable& operator=(const Undeletable&) = delete;
    // False when neither means took effect. The test then skips.
    bool holds() const { return immutable_ || !platform::folderIsWritable(file_.parent_path()); }

private:
#ifdef __linux__
    // Reads the file's flags, then sets or clears the immutable bit in them. Returns false if the
    // open or either ioctl fails.
    bool mark(bool on)
    {
        const int fd = ::open(file_.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // The set call is skipped when the get call failed.
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
#endif
    std::filesystem::path file_;
    std::filesystem::perms folderPerms_;
    // Stays false off Linux, where only the folder's permissions can hold.
    bool immutable_ = false;
};

// A file whose lines were posted is left in the import folder when the run
// is killed after its commit (while "Processing complete" is open, before
// the file's delete) or when its delete fails. Run again, it is posted again
// only when the user says so: Enter says No.
TEST_F(CommaClients, ASalesFileLeftBehindAfterItsCommitIsPostedAgainOnlyWhenAsked)
{
    customerAlt(17, "A17");
    itemMessage(471, "XYZ100");
    // Two ways the file is left behind after its lines are committed.
    enum class LeftBy { KillAfterCommit, FailedDelete };
    for (const LeftBy left : {LeftBy::KillAfterCommit, LeftBy::FailedDelete}) {
        for (const auto& c : kSalesFiles) {
            const std::string what = c.file + (left == LeftBy::KillAfterCommit ? " killed" : " not deleted");
            db->exec("DELETE FROM Item_Tracking");
            file(c.file, c.lines);
            std::optional<Undeletable> undeletable;
            if (left == LeftBy::KillAfterCommit) {
                // The child kills itself at the completion box: after the commit, before the
                // delete. `killed` checks that it died that way.
                ASSERT_TRUE(testsupport::killed(testsupport::startChild({}, [&] {
                    Meanwhile killedAtTheEnd(titled("Data Import Complete"), [] { std::raise(SIGKILL); });
                    killedAtTheEnd.setDefaultAnswer(Answer::Yes);
                    RecordingPort own;
                    runSalesImport({dbPath, importFolder, commaSalesSource(c.client), {}, folder.path()}, own);
                }))) << what;
            } else {
                // Made before the run, so that the delete after the commit fails.
                undeletable.emplace(importFolder / c.file);
                if (!undeletable->holds())
                    GTEST_SKIP() << "no file can be kept from deletion here";
                boxes.clear();
                boxes.setDefaultAnswer(Answer::Yes);
                // Still reported as posted. The last box names the file that could not be deleted.
                ASSERT_EQ(sales(c.client).outcome, RunOutcome::Posted) << what;
                const std::string notDeleted = "The data was posted, but these input files could not be deleted: " +
                                               c.file + ".  Delete them before the next import.";
                EXPECT_EQ(boxes.last().request.text, notDeleted) << what;
            }
            // Both ways end the same: lines committed once, file still present.
            ASSERT_EQ(tracking().size(), c.lines.size()) << what;
            ASSERT_TRUE(inImportFolder(c.file)) << what;

            boxes.clear();
            // With no default answer and one queued Yes, the Yes takes the verification box. The
            // "Already Imported" box falls to its default button, as Enter would.
            boxes.setDefaultAnswer(std::nullopt);
            boxes.answer(Answer::Yes);
            EXPECT_EQ(sales(c.client).outcome, RunOutcome::Cancelled) << what;
            EXPECT_EQ(shown(), (std::vector<std::string>{"Data Import | Data Verified ... OK to process ?",
                                                         "Already Imported | " + alreadyPostedText(2, 2),
                                                         "Operation Cancelled | Data was not processed."}))
                << what;
            // The default is the second button. Its answer leads to "Operation Cancelled".
            EXPECT_EQ(boxes.shown().at(1).request.defaultButton, platform::DefaultButton::Second) << what;
            EXPECT_EQ(tracking().size(), c.lines.size()) << what;
            EXPECT_TRUE(inImportFolder(c.file)) << what;
            // Makes the file deletable again before the run that posts it, so that run can remove
            // it.
            undeletable.reset();

            // Said Yes, the lines are posted again.
            boxes.clear();
            boxes.setDefaultAnswer(Answer::Yes);
            EXPECT_EQ(sales(c.client).outcome, RunOutcome::Posted) << what;
            // The second Yes posts the same lines again, giving twice the rows.
            EXPECT_EQ(tracking().size(), 2 * c.lines.size()) << what;
            EXPECT_FALSE(inImportFolder(c.file)) << what;
        }
    }
}

#endif

}  // namespace
