/*
 * Reads the weekly.dbf records and checks each line's stock code and customer number against the
 * masters, counting warnings as it goes. Validation stops after the check. The export also
 * converts the good lines, posts them as sales and rewrites the inventory stock. checkLines serves
 * both paths and fills the WeeklyCheck that the caller returns. Every conversion happens before a
 * transaction opens; staging, the question about lines posted before, posting and the stock update
 * then run inside one attempt that postOnce drives.
 */
#include "import/engine/dbf_weekly.h"

#include "import/engine/field_cut.h"
#include "import/engine/line_checks.h"
#include "import/engine/sales_run.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/files.h"

namespace importengine {

namespace {

// item and customer hold master keys only when their lookups succeeded, and good is true only when
// neither check warned. The other fields keep their raw text and are converted only at export.
struct WeeklyLine {
    bool good = false;
    std::int32_t item = 0;
    std::int32_t customer = 0;
    std::string number, date, quantity, price, onHand;
};

// The text of a field of a record; a table without the field is error 3265.
class Fields {
public:
    explicit Fields(const platform::DbfTable& t) : table_(t) {}
    const std::string& get(const std::vector<std::string>& record, const char* name) const
    {
        // The column is looked up on every call, so a table missing a field fails on the first
        // record that asks for it.
        const auto c = table_.column(name);
        if (!c)
            throw platform::Error(platform::err::ItemNotFound, std::string("weekly.dbf has no field ") + name + ".");
        return record[*c];
    }

private:
    const platform::DbfTable& table_;
};

// dBASE writes dates as yyyymmdd.
platform::Date transDate(const std::string& text)
{
    // Eight digits are read as yyyymmdd and reordered to mm/dd/yyyy for dateOf; any other text
    // goes to dateOf unchanged.
    if (text.size() == 8 && isNumber(text))
        return dateOf(text.substr(4, 2) + "/" + text.substr(6, 2) + "/" + text.substr(0, 4));
    return dateOf(text);
}

std::vector<WeeklyLine> checkLines(platform::Database& db, const platform::DbfTable& table, WeeklyCheck& check)
{
    const Masters masters = Masters::load(db);
    const Fields f(table);
    std::vector<WeeklyLine> lines;
    for (const auto& record : table.records) {
        ++check.lines;
        WeeklyLine line;
        const std::string& code = f.get(record, "STOCKCODE");
        const std::string& customer = f.get(record, "CUSTNUM");
        std::string itemWarning, customerWarning;
        if (!isNumber(code))
            itemWarning = code + " : Non-numeric Stock Code";
        else if (const auto item = masters.itemByUpc(number(code)))
            line.item = *item;
        else
            itemWarning = code + " : Item Not Found";
        // A non-numeric customer number skips the lookup and is reported the same way as a number
        // missing from the masters.
        const auto found = isNumber(customer) ? masters.customerByNumber(platform::numbers::toInt32(number(customer)))
                                              : std::nullopt;
        if (found)
            line.customer = *found;
        else
            customerWarning = customer + " : Customer Not Found";
        // A line can add two warnings but only one list entry: the item and customer warnings
        // joined by a space, so the entry starts with that space when only the customer failed.
        check.warnings += (itemWarning.empty() ? 0 : 1) + (customerWarning.empty() ? 0 : 1);
        if (!itemWarning.empty() || !customerWarning.empty())
            check.entries.push_back(itemWarning + " " + customerWarning);
        // Lines with warnings are still kept and their text read, but only good lines go on to the
        // export.
        line.good = itemWarning.empty() && customerWarning.empty();
        line.number = f.get(record, "NUMBER");
        line.date = f.get(record, "TRANSDATE");
        line.quantity = f.get(record, "QUANTITY");
        line.price = f.get(record, "PRICE");
        line.onHand = f.get(record, "ONHAND");
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

WeeklyCheck validateWeekly(platform::Database& db, const platform::DbfTable& table)
{
    WeeklyCheck check;
    // The checked lines are dropped; only the counts and the entries are returned.
    checkLines(db, table, check);
    return check;
}

WeeklyExport exportWeekly(platform::Database& db, const platform::DbfTable& table, bool exportPrice,
                          const PostAgain& postAgain)
{
    WeeklyExport result;
    const auto lines = checkLines(db, table, result.check);
    // Every good line converted first: a bad number or date stops the export
    // (error 13) before anything is written.
    struct Row {
        std::int32_t invoice, customer, item;
        double quantity;
        platform::Date date;
        double price, onHand;
    };
    std::vector<Row> rows;
    for (const auto& l : lines) {
        // A failed conversion throws here, before any transaction opens. When exportPrice is
        // false, the price is posted as 0.
        if (l.good)
            rows.push_back({wholeNumber(l.number), l.customer, l.item, number(l.quantity), transDate(l.date),
                            exportPrice ? number(l.price) : 0.0, number(l.onHand)});
    }
    std::vector<SalesLine> sales;
    sales.reserve(rows.size());
    for (const auto& r : rows)
        sales.push_back({r.customer, 0, r.item, r.quantity, r.date, r.invoice, r.price});
    // The question about lines posted before is asked with no transaction
    // open; the posting and the stock are one transaction.
    const auto attempt = [&](bool again) -> std::int64_t {
        platform::Transaction tx(db);
        stageSalesLines(db, sales);
        if (!again) {
            if (const std::int64_t already = alreadyPosted(db))
                return already;
        }
        const std::int64_t posted = postStagedLines(db);
        // Every item's stock is cleared first, so items with no good line in the table end at
        // zero. Each row then sets its item's stock, and a later row for the same item overwrites
        // an earlier one.
        db.exec("UPDATE Inventory SET Inventory_Onhand = 0, Inventory_Quarterly = 0");
        platform::Statement setStock(db, "UPDATE Inventory SET Inventory_Onhand = ?, Inventory_Quarterly = ? "
                                         "WHERE Item_Number = ?");
        double quantity = 0;
        for (const auto& r : rows) {
            setStock.exec({r.onHand, r.onHand, r.item});
            // The total is the sum of QUANTITY over every posted row, not of the stock figures.
            quantity += r.quantity;
        }
        tx.commit();
        result.posted = posted;
        result.quantity = quantity;
        return 0;
    };
    const auto ask = [&](std::int64_t already) {
        // With no postAgain callback, the answer is no.
        return postAgain && postAgain(already, static_cast<std::int64_t>(sales.size()));
    };
    // result.posted and result.quantity are set only by an attempt that commits, so they stay zero
    // otherwise.
    result.cancelled = !postOnce(attempt, ask);
    return result;
}

std::string weeklyNotFoundText(const std::filesystem::path& dataPath)
{
    return "Import File Not Found: " + platform::pathToUtf8(dataPath / "weekly.dbf");
}

std::string validationText(const WeeklyCheck& check)
{
    return "Validation complete. Total line items: " + std::to_string(check.lines) +
           " Total Warnings: " + std::to_string(check.warnings);
}

std::string exportText(const WeeklyExport& result)
{
    return "Export complete. Total Warnings: " + std::to_string(result.check.warnings) +
           "\r\n\r\nLine Items: " + std::to_string(result.posted) +
           "\r\nQuantity Shipped: " + platform::numbers::toText(result.quantity);
}

}  // namespace importengine
