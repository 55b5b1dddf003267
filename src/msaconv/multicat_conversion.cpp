/*
 * Imports a Multicat file in three steps, each run as one transaction: customers from SID records,
 * items from BID records and sales from PUR records. Each step reads the whole file through
 * eachRecord and skips records of other types. It looks up existing rows with prepared statements
 * and adds new ones through RowInserter. Boxes raised while a step works wait in LaterBoxes until
 * after the commit. A sale is posted only when its customer and its item, found by the code kept
 * in Item_Message, are already present, so the customer and item steps must come first.
 * fileInFolder checks a bare file name before a step opens it.
 */
#include "msaconv/multicat_conversion.h"

#include "msaconv/multicat_reading.h"
#include "multicat/multicat_layouts.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/table_writes.h"
#include "platform/text_compare.h"
#include "platform/value.h"
#include "shell/trim.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

namespace msaconv {

namespace fs = std::filesystem;
using platform::Value;

namespace {

// Customer and item numbers are kept to six digits.
constexpr std::int64_t kHighestNumber = 999999;
// The number taken as the last one used when no table holds an item number, so the first new item
// becomes 1001.
constexpr std::int64_t kNoItemsYet = 1000;

std::string shortNumber(double v) { return platform::numbers::toText(v); }

// Every line of the file, one at a time.
template <class Handle>
void eachRecord(const fs::path& file, Handle handle)
{
    // The file is read into lines first, and each line is wrapped as one record.
    for (const std::string& line : platform::readLines(file))
        handle(MulticatRecord(line));
}

// The boxes of a step's lines, shown in their order once the step has
// committed: no box waits while the step holds the database's write lock.
class LaterBoxes {
public:
    void add(std::string text, std::string title = {})
    {
        platform::MessageRequest r;
        r.text = std::move(text);
        r.title = std::move(title);
        boxes_.push_back(std::move(r));
    }
    // Shows the boxes in the order they were added, then empties the list, so a second call shows
    // nothing.
    void show()
    {
        for (auto& r : boxes_)
            platform::messages().show(std::move(r));
        boxes_.clear();
    }

private:
    std::vector<platform::MessageRequest> boxes_;
};

// The second button, No, is the default, so pressing Enter keeps the data.
bool confirmDelete(const std::string& what, const std::string& title)
{
    return platform::messages().askYesNo("Every " + what + " will be deleted and replaced from the file." +
                                             "\r\n\r\nDelete them now ?",
                                         title, platform::Icon::Question, platform::DefaultButton::Second);
}

// A date of the file: yyyymmdd (HID) or m/d/yyyy (PUR).
std::optional<platform::Date> ymd8(const std::string& text)
{
    // Only eight characters that read as a number are taken: the first four give the year, the
    // next two the month and the last two the day.
    const auto n = wholeNumber(text);
    if (text.size() != 8 || !n)
        return std::nullopt;
    const std::chrono::year_month_day d{std::chrono::year(static_cast<int>(*n / 10000)),
                                        std::chrono::month(static_cast<unsigned>(*n / 100 % 100)),
                                        std::chrono::day(static_cast<unsigned>(*n % 100))};
    // An impossible date, such as month 13 or day 32, gives nothing.
    return d.ok() ? std::optional(d) : std::nullopt;
}

// Takes the highest item number across the three tables, so a new item never reuses a number that
// sales or order lines still carry. It returns 1000 only when every table is empty.
std::int64_t highestItemNumber(platform::Database& db)
{
    std::optional<std::int64_t> highest;
    for (const char* table : {"Inventory", "Item_Tracking", "Order_Detail"}) {
        const Value v = db.scalar(std::string("SELECT MAX(Item_Number) FROM ") + table);
        if (!v.isNull() && !v.isEmpty())
            highest = std::max(highest.value_or(v.toInt64()), v.toInt64());
    }
    return highest.value_or(kNoItemsYet);
}

}  // namespace

// Only a plain name is accepted. An empty name, "." or "..", a name with a separator or colon, or
// one with a parent or root part gives nothing.
std::optional<fs::path> fileInFolder(const fs::path& folder, const std::string& name)
{
    const fs::path given = platform::pathFromUtf8(name);
    if (name.empty() || given.has_parent_path() || given.has_root_path() || name == "." || name == ".." ||
        name.find_first_of("/\\:") != std::string::npos)
        return std::nullopt;
    const fs::path file = folder / given;
    std::error_code ec;
    // A failed status check leaves ec set and the checks false, so a missing file, a symbolic link
    // or anything other than a regular file gives nothing.
    if (fs::is_symlink(fs::symlink_status(file, ec)) || !fs::is_regular_file(file, ec))
        return std::nullopt;
    return file;
}

std::optional<CustomerResult> addCustomers(platform::Database& db, const fs::path& file, bool deleteFirst,
                                           platform::Progress& progress)
{
    // The question comes before the transaction opens, so answering No returns nothing and leaves
    // everything unchanged.
    if (deleteFirst && !confirmDelete("customer and its sales history", "Delete Customers / Refresh from File"))
        return std::nullopt;
    const auto& sid = multicat::sidLayout(false);
    CustomerResult result;
    LaterBoxes boxes;
    // The deletes and every insert of this step commit together, once the whole file has been
    // read.
    platform::Transaction tx(db);
    if (deleteFirst) {
        db.exec("DELETE FROM Customer");
        db.exec("DELETE FROM Cust_Sales_History");
    }
    platform::RowInserter customers(db, "Customer",
                                    {"C_Number", "C_Name", "C_Address", "C_City", "C_State", "C_Zip",
                                     "C_ClassOfTrade", "C_AuthorizedOnly"});
    platform::RowInserter history(db, "Cust_Sales_History", {"C_Number", "Sales_Category"});
    // The lookup runs inside the same transaction, so it also sees customers inserted earlier in
    // this pass.
    platform::Statement existing(db, "SELECT C_Number FROM Customer WHERE C_Number = ?");
    progress.status("Process Customers ...");
    eachRecord(file, [&](const MulticatRecord& r) {
        if (r.type() != "SID")
            return;
        const std::string numberText = r.field(sid, "C_Number");
        progress.log(numberText);
        const auto number = wholeNumber(numberText);
        // A non-numeric number, or one outside 0 to 999999, skips the record and adds one box for
        // it, shown after the commit.
        if (!number || *number < 0 || *number > kHighestNumber) {
            boxes.add("Invalid Customer Number", "Non-Numeric Data");
            return;
        }
        // Also with the delete option: a number the file names twice is added once.
        if (existing.first({Value(*number)}))
            return;
        // The address field holds line 1 in its first 32 columns.
        const std::string line1 = r.field(sid, "Address", false);
        // The street is cut to 32 characters, trimmed of blanks, and stored cut to 25.
        const std::string street(shell::trimBlanks(std::string(platform::firstCharacters(line1, 32))));
        // A RETAIL class of trade stores "000" and any other stores "001". A Promotions value of
        // Y, in any case, marks the customer authorized.
        const bool retail = platform::sameNameIgnoringCase(r.field(sid, "ClassOfTrade"), "RETAIL");
        const bool authorized = platform::sameNameIgnoringCase(r.field(sid, "Promotions"), "Y");
        customers.insert({Value(*number), Value(std::string(platform::firstCharacters(r.field(sid, "C_Name"), 30))),
                          Value(std::string(platform::firstCharacters(street, 25))), Value(r.field(sid, "C_City")), Value(r.field(sid, "C_State")),
                          Value(r.field(sid, "C_Zip")), Value(retail ? "000" : "001"), Value::boolean(authorized)});
        // Each new customer gets twelve history rows, one for each sales category from 1 to 12.
        for (int category = 1; category <= 12; ++category)
            history.insert({Value(*number), Value(category)});
        ++result.added;
    });
    tx.commit();
    // Any invalid-number boxes come first, then the count of customers added.
    boxes.show();
    platform::messages().show("Customer Processing Complete. New Customers Added= " + std::to_string(result.added));
    return result;
}

std::optional<ItemResult> addItems(platform::Database& db, const fs::path& file, bool deleteFirst,
                                   const fs::path& dataFolder, platform::Progress& progress)
{
    // The question comes before the transaction opens, so answering No leaves everything
    // unchanged.
    if (deleteFirst && !confirmDelete("item with its history, promotion, components and further UPCs",
                                      "Delete Items / Refresh from File"))
        return std::nullopt;
    // What an interrupted run left of the refused records' file goes first.
    platform::removeTemporaryLeftovers(platform::resolveFile(dataFolder, kRefusedBidFile));
    const auto& bid = multicat::bidLayout();
    ItemResult result;
    platform::Transaction tx(db);
    // The highest number is read before the deletes, so new items are numbered above every old
    // one, even with the delete option.
    std::int64_t last = highestItemNumber(db);
    // firstNumber is last + 1 even when no item ends up added.
    result.firstNumber = static_cast<std::int32_t>(last + 1);
    // The items' further UPCs go with them, whoever recorded them: a code
    // left behind would find the next item given the number.
    if (deleteFirst)
        for (const char* table :
             {"Inventory", "Inventory_History", "Inventory_Promotion", "Inventory_Components", "Inventory_UPC"})
            db.exec(std::string("DELETE FROM ") + table);
    // Every item still present is zeroed, so an item the file does not name ends the step with no
    // stock.
    db.exec("UPDATE Inventory SET Inventory_Onhand = 0, Inventory_Quarterly = 0");
    platform::RowInserter promotions(db, "Inventory_Promotion",
                                     {"Item_Number", "MSA_Promotion_Code", "MSA_Component", "Promotion"});
    platform::RowInserter items(db, "Inventory",
                                {"Item_Number", "Item_Message", "Description", "MSA_Description", "Upc_Number",
                                 "Cig_Sticks", "MSA_Category_Code", "Project_Identifier", "Size", "Cig_Promo_Code",
                                 "Inventory_Onhand", "Inventory_Quarterly", "Sales_Category", "Price_Class"});
    platform::RowInserter history(db, "Inventory_History", {"Item_Number"});
    // With ORDER BY rowid, an item code held by several items resolves to the first one inserted.
    platform::Statement existing(db, "SELECT Item_Number FROM Inventory WHERE Item_Message = ? ORDER BY rowid");
    platform::Statement setStock(
        db, "UPDATE Inventory SET Inventory_Onhand = ?, Inventory_Quarterly = ? WHERE Item_Number = ?");
    // The refused records, one a line, put in place with the step's commit.
    std::optional<platform::TextFileWriter> refusedList;
    int lineNumber = 0;
    progress.status("Process Items ...");
    eachRecord(file, [&](const MulticatRecord& r) {
        ++lineNumber;
        if (r.type() != "BID")
            return;
        const std::string code = r.field(bid, "SKU_Number");
        progress.log(code);
        // A negative or unreadable stock counts as 0.
        const double onHand = std::max(0.0, amount(r.field(bid, "Inventory", false)).value_or(0));
        // A blank code is no item's: it finds no item whose code is empty, and
        // an item made from it could never be found again (each read of the
        // file would add another), so the record is refused, its stock left
        // out of the total, named in the log and in the refused records' file,
        // and counted in one box at the end.
        if (code.empty()) {
            const std::string description = r.field(bid, "Item_Desc");
            progress.log("BID record without a SKU number not added: " + description);
            if (!refusedList) {
                // The refused list is opened, with its heading line, only on the first refused
                // record.
                refusedList.emplace(platform::resolveFile(dataFolder, kRefusedBidFile));
                refusedList->writeLine("BID records of " + platform::pathToUtf8(file.filename()) +
                                       " refused for having no SKU number:");
            }
            refusedList->writeLine("Line " + std::to_string(lineNumber) + "  UPC: " + r.field(bid, "UPC_Number") +
                                   "  Description: " + description + "  On Hand: " + shortNumber(onHand));
            ++result.refused;
            return;
        }
        result.onHand += onHand;
        if (auto found = existing.first({Value(code)})) {
            // An item already present only has its stock set, on hand and quarterly alike. Its
            // other fields stay as they are.
            setStock.exec({Value(onHand), Value(onHand), found->at(0)});
            return;
        }
        // Throwing here leaves the step uncommitted, so none of its inserts or updates are
        // committed.
        if (last >= kHighestNumber)
            throw platform::Error(platform::err::Overflow,
                                  "No item number is free above " + std::to_string(last) + " for item " + code + ".");
        const std::int64_t number = ++last;
        const std::string description = r.field(bid, "Item_Desc");
        // A description longer than 30 characters in cp1252 keeps its full text in
        // MSA_Description, while Description holds the first 30.
        const bool longDescription = platform::cp1252Length(description) > 30;
        const bool promoted = r.field(bid, "Promo_Code", false) == "Y";
        const std::string category = r.field(bid, "Category");
        if (promoted) {
            // The promotion text is kept to the 48 characters of its field.
            std::string promotion = std::string(platform::firstCharacters(r.field(bid, "Promo_Description"), 48));
            promotions.insert({Value(number), Value(r.field(bid, "MSA_Promotion_Code")), Value::boolean(true),
                               Value(promotion.empty() ? std::string(" ") : promotion)});
        }
        // The stored promo code is 2 when promoted and 0 otherwise. Category "003231" sets the
        // project identifier to QV, and any other category sets OT. Sales category and price class
        // start at 1.
        items.insert({Value(number), Value(code), Value(std::string(platform::firstCharacters(description, 30))),
                      Value(longDescription ? description : std::string()),
                      Value(amount(r.field(bid, "UPC_Number")).value_or(0)),
                      Value(wholeNumber(r.field(bid, "Units")).value_or(0)), Value(category),
                      Value(category == "003231" ? "QV" : "OT"), Value("CTN"), Value(promoted ? 2 : 0), Value(onHand),
                      Value(onHand), Value(1), Value(1)});
        history.insert({Value(number)});
        ++result.added;
    });
    // On the disk before the step commits (a full disk fails the step), in
    // place once it has.
    if (refusedList)
        refusedList->file().finish();
    // The list was finished before this point, so a disk failure there threw before the commit.
    tx.commit();
    if (refusedList) {
        // The items are in: a list that cannot take its name now is said,
        // not taken for a failed step.
        std::string named;
        // Any placing error is caught and reported in the box, because the items are already
        // committed.
        try {
            refusedList->file().place();
            result.refusedFile = refusedList->target();
            named = "The file " + platform::pathToUtf8(result.refusedFile) + " names each one.";
        } catch (const platform::Error& e) {
            named = "The file " + platform::pathToUtf8(refusedList->target()) +
                    " that was to name each one could not be written (" + e.description() + ").";
        }
        platform::messages().show("BID records refused for having no SKU number: " + std::to_string(result.refused) +
                                      "\r\n\r\n" + named,
                                  "No SKU Number");
    }
    platform::messages().show("Item Processing Complete\r\n\r\nTotal BID Records Added= " +
                              std::to_string(result.added) + "  QTY ONHAND = " + shortNumber(result.onHand));
    return result;
}

SalesResult processSales(platform::Database& db, const fs::path& file, platform::Progress& progress)
{
    const auto& pur = multicat::purLayout(false);
    const auto& hid = multicat::hidLayout();
    const auto& tot = multicat::totLayout(false);
    SalesResult result;
    // The date of the last HID record read so far. A PUR record without its own valid m/d/yyyy
    // date takes this one.
    std::optional<platform::Date> fileDate;
    platform::Transaction tx(db);
    platform::RowInserter tracking(db, "Item_Tracking",
                                   {"Item_Number", "C_Number", "Quantity_Shipped", "Quantity_Ordered",
                                    "Invoice_Number", "Invoice_Date"});
    platform::Statement customer(db, "SELECT C_Number FROM Customer WHERE C_Number = ?");
    platform::Statement item(db, "SELECT Item_Number FROM Inventory WHERE Item_Message = ? ORDER BY rowid");
    LaterBoxes box;
    progress.status("Process Sales ...");
    eachRecord(file, [&](const MulticatRecord& r) {
        const std::string type = r.type();
        if (type == "HID") {
            fileDate = ymd8(r.field(hid, "WeekEnding"));
            return;
        }
        if (type == "SID") {
            ++result.fileSid;
            return;
        }
        if (type == "BID") {
            ++result.fileBid;
            return;
        }
        if (type == "TOT") {
            // The TOT quantities are summed only to compare them with the PUR total in the closing
            // box.
            result.totShipped += amount(r.field(tot, "ttlQuantity")).value_or(0);
            return;
        }
        if (type != "PUR")
            return;
        ++result.filePur;
        const std::string customerText = r.field(pur, "C_Number");
        const std::string code = r.field(pur, "SKU_Number");
        const std::string dateText = r.field(pur, "Invoice_Date");
        const double quantity = amount(r.field(pur, "Units")).value_or(0);
        const auto ownDate = monthDayYear(dateText);
        const std::optional<platform::Date> date = ownDate ? ownDate : fileDate;
        progress.log(customerText + " - " + dateText);
        // Counted for every PUR record, posted or not. totalShipped counts only posted ones.
        result.purShipped += quantity;

        // An unreadable customer number is looked up as 0.
        const auto number = wholeNumber(customerText).value_or(0);
        const auto foundCustomer = customer.first({Value(number)});
        if (!foundCustomer)
            box.add(customerText + " : Cust not found");
        // A blank code is never looked up, so its record is reported as not found.
        const auto foundItem = code.empty() ? std::nullopt : item.first({Value(code)});
        if (!foundItem)
            box.add(code + " : Item not found");
        // One record can raise up to three boxes: customer, item, and the general "something not
        // found".
        if (!foundCustomer || !foundItem) {
            box.add("something not found");
            return;
        }
        if (!date) {
            box.add(customerText + " - " + code + " : no invoice date and no HID date before it; not posted",
                    "Invalid Date");
            return;
        }
        // A negative quantity counts as a credit and is also included in the shipped total.
        if (quantity < 0)
            result.totalCredits += quantity;
        result.totalShipped += quantity;
        tracking.insert({foundItem->at(0), foundCustomer->at(0), Value(quantity), Value(quantity),
                         Value(wholeNumber(r.field(pur, "Invoice_Number")).value_or(0)), Value(*date)});
        ++result.posted;
    });
    tx.commit();
    box.show();
    // A Yes answer only sets deleteAsked, and the input file is not touched here.
    result.deleteAsked = platform::messages().show(salesTotalsText(result), "End of Processing",
                                                   platform::Buttons::YesNo) == platform::Answer::Yes;
    return result;
}

// The PROCESSED block repeats the file's SID and PUR counts rather than the number of records
// posted. The totals show with no trailing zeros.
std::string salesTotalsText(const SalesResult& r)
{
    const std::string nl = "\r\n";
    return "Import File Totals" + nl + nl + "BID Records: " + std::to_string(r.fileBid) + nl +
           "SID Records: " + std::to_string(r.fileSid) + nl + "PUR Records: " + std::to_string(r.filePur) + nl +
           "PUR Shipped: " + shortNumber(r.purShipped) + nl + "TOT Line Shipped: " + shortNumber(r.totShipped) + nl +
           nl + "PROCESSED" + nl + nl + "SID Records: " + std::to_string(r.fileSid) + nl +
           "PUR Records: " + std::to_string(r.filePur) + nl + "Total Shipped: " + shortNumber(r.totalShipped) + nl +
           "Total Credits: " + shortNumber(r.totalCredits) + nl + nl + "Delete Input File ?";
}

}  // namespace msaconv
