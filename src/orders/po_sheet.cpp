/*
 * Imports a purchase order workbook. readPoSheet turns the sheet into PoRow records and drops
 * total rows, and the later steps look items up the same three ways: by UPC, by vendor item number
 * and by cross-reference. verifyPoRows lists rows whose UPC or vendor item is not found,
 * addPoItems creates inventory items for rows that none of the three lookups finds, and
 * createPoLines adds a line to the order on the screen for each found row and sets the header's PO
 * message. createPoLines commits only when every step succeeds, and a guard puts lastLine back
 * otherwise.
 */
#include "orders/po_sheet.h"

#include "items/item_numbers.h"
#include "orders/add_line.h"
#include "orders/order_entry.h"
#include "platform/db_errors.h"
#include "platform/error.h"
#include "platform/table_writes.h"
#include "platform/text_compare.h"
#include "platform/workbook.h"
#include "shell/trim.h"

namespace orders {

using platform::Value;

namespace {

std::string cell(const std::vector<std::string>& row, std::size_t column)
{
    // A column past the row's end reads as empty, so short rows give blank fields.
    return column < row.size() ? std::string(shell::trimBlanks(row[column])) : std::string();
}

// The number in a cell; nothing for an empty cell or one that is no number.
std::optional<double> number(const std::string& text)
{
    const Value v(text);
    // The empty check comes first, so an empty cell is never taken as a number.
    if (text.empty() || !v.isNumeric())
        return std::nullopt;
    return v.toDouble();
}

bool upcFound(platform::Database& db, const std::string& upc)
{
    const auto n = number(upc);
    // An empty or non-numeric UPC counts as not found, without a query.
    return n && db.queryFirst("SELECT 1 FROM Inventory_UPC WHERE UPC_Number = ?", {*n}).has_value();
}

bool vendorItemFound(platform::Database& db, const std::string& vendorItem)
{
    return db.queryFirst("SELECT 1 FROM Inventory WHERE Vendor_ItemNumberAlpha = ?", {vendorItem}).has_value();
}

bool xrefFound(platform::Database& db, const std::string& vendorItem)
{
    return db.queryFirst("SELECT 1 FROM Inventory_Xref WHERE Vendor_Item = ?", {vendorItem}).has_value();
}

}  // namespace

bool isTotalRow(const PoRow& row)
{
    // Both texts are upper-cased before comparing, so "Order Total" in the description or "final
    // total" in the vendor item column marks a total row.
    return platform::upperAscii(row.description) == "ORDER TOTAL" ||
           platform::upperAscii(row.vendorItem) == "FINAL TOTAL";
}

std::vector<PoRow> readPoSheet(const std::filesystem::path& workbook)
{
    std::string extension = workbook.extension().string();
    // The check ignores case, so .xls and .XLS both pass; any other extension throws before the
    // file is read.
    if (platform::upperAscii(extension) != ".XLS")
        throw platform::Error(platform::err::WrongSpreadsheetVersion,
                              workbook.filename().string() + " is not an .xls workbook.");
    // The sheet is named after the file: its name is a value for the reader,
    // never part of a query.
    const std::string sheet = workbook.stem().string();
    std::vector<PoRow> rows;
    for (const auto& r : platform::readSheet(workbook, sheet)) {
        // Columns 0, 1, 3, 5, 6, 9, 10 and 11, each trimmed, fill PoRow in its member order.
        PoRow row{cell(r, 0), cell(r, 1), cell(r, 3), cell(r, 5), cell(r, 6), cell(r, 9), cell(r, 10), cell(r, 11)};
        // Total rows are dropped here, so later steps never see them.
        if (!isTotalRow(row))
            rows.push_back(std::move(row));
    }
    return rows;
}

platform::MessageRequest poCountMessage(std::size_t itemRows)
{
    return {"Total detail records: " + std::to_string(itemRows), "All Done"};
}

PoVerify verifyPoRows(platform::Database& db, const std::vector<PoRow>& rows)
{
    PoVerify result;
    for (const PoRow& row : rows) {
        std::string marker;
        bool upc = true;
        // Each row gets a three-character marker for UPC, vendor item and cross-reference: * means
        // not found, and B in the first place means a blank UPC.
        if (row.upc.empty()) {
            marker += 'B';
        } else {
            upc = upcFound(db, row.upc);
            marker += upc ? ' ' : '*';
        }
        const bool vendor = vendorItemFound(db, row.vendorItem);
        marker += vendor ? ' ' : '*';
        marker += xrefFound(db, row.vendorItem) ? ' ' : '*';
        // Only a missing UPC or vendor item lists the row; a missing cross-reference alone is
        // marked but not counted. For example, a blank UPC with the vendor item found gives "B  "
        // or "B *" and is not listed, because upc stays true.
        if (!upc || !vendor) {
            // Each listed row is one CRLF-ended line: marker, vendor item, description and UPC,
            // separated by " | ".
            result.text += marker + " | " + row.vendorItem + " | " + row.description + " | " + row.upc + "\r\n";
            ++result.count;
        }
    }
    return result;
}

platform::MessageRequest poVerifyMessage(int count)
{
    return {"Total items not found: " + std::to_string(count), "All Done"};
}

PoAddResult addPoItems(platform::Database& db, const std::vector<PoRow>& rows, const std::string& startItem,
                       const std::function<void(const platform::MessageRequest&)>& added)
{
    PoAddResult result;
    const auto start = number(std::string(shell::trimBlanks(startItem)));
    // A blank or non-numeric start item is refused before any row is looked at.
    if (!start) {
        result.refusal = platform::MessageRequest{"Non-numeric entry: Start Item", "Invalid Data"};
        return result;
    }
    // The start is truncated to a whole number, so 1200.7 starts at 1200.
    auto current = static_cast<std::int64_t>(*start);
    for (const PoRow& row : rows) {
        // A row that any of the three lookups finds already exists and is skipped; an empty UPC
        // here just counts as not found.
        if (upcFound(db, row.upc) || vendorItemFound(db, row.vendorItem) || xrefFound(db, row.vendorItem))
            continue;
        // A cell that is no number stops the run here (error 13); the items
        // added before it stay.
        const platform::FieldValues fields{
            {"Description", row.description.substr(0, 30)},
            {"Vendor_ItemNumberAlpha", row.vendorItem.substr(0, 20)},
            {"Price1", Value(row.price).toDouble() / 100},
            {"BaseCost", Value(row.cost).toDouble() / 100},
            {"Primary_Vendor", 556},
            {"Taxable", true},
            {"Pack", Value(row.pack).toInt32()},
            {"Sales_Category", 10},
            {"Price_Class", 50},
        };
        // Each new item and its UPC row commit together in their own transaction, so items added
        // for earlier rows stay if a later row fails.
        platform::Transaction tx(db);
        // createItemAtNextFree gets current - 1 and the fields. In those fields, Price1 and
        // BaseCost are the sheet's cents divided by 100 (1299 becomes 12.99), and the description
        // and vendor item are cut to 30 and 20 characters.
        const auto item = items::createItemAtNextFree(db, current - 1, fields);
        if (!item)
            throw platform::Error(platform::err::Overflow, "No free item number from " + std::to_string(current) +
                                                               " up to 999999.");
        // A UPC row is written only when the cell holds a number.
        if (const auto upc = number(row.upc))
            platform::insertRow(db, "Inventory_UPC", {{"Item_Number", *item}, {"UPC_Number", *upc}});
        tx.commit();
        // The callback hears of each item only after its commit, one message per item.
        added({"Added " + std::to_string(*item) + " " + row.description, "New Item Added"});
        ++result.added;
        // The next row's search starts one above the number just taken.
        current = *item + 1;
    }
    return result;
}

platform::MessageRequest poAddedMessage(int count)
{
    return {"Total items added: " + std::to_string(count), "New Items Added"};
}

std::optional<std::int32_t> poItemNumber(platform::Database& db, const PoRow& row)
{
    // The lookups run in the order UPC, vendor item, cross-reference, and the first hit gives the
    // item number.
    if (const auto upc = number(row.upc))
        if (auto r = db.queryFirst("SELECT Item_Number FROM Inventory_UPC WHERE UPC_Number = ?", {*upc}))
            return (*r)["Item_Number"].toInt32();
    if (auto r = db.queryFirst("SELECT Item_Number FROM Inventory WHERE Vendor_ItemNumberAlpha = ?", {row.vendorItem}))
        return (*r)["Item_Number"].toInt32();
    if (auto r = db.queryFirst("SELECT Item_Number FROM Inventory_Xref WHERE Vendor_Item = ?", {row.vendorItem}))
        return (*r)["Item_Number"].toInt32();
    return std::nullopt;
}

std::optional<int> createPoLines(OrderEntry& entry, const std::vector<PoRow>& rows,
                                 const std::filesystem::path& workbook)
{
    platform::Database& db = entry.db();
    // The lines rolled back give their numbers back too.
    struct LastLineGuard {
        OrderEntry& entry;
        std::int32_t saved;
        bool keep = false;
        ~LastLineGuard()
        {
            if (!keep)
                entry.lastLine = saved;
        }
    } guard{entry, entry.lastLine};
    // One transaction covers every added line and the header update.
    platform::Transaction tx(db);
    int added = 0;
    for (const PoRow& row : rows) {
        const auto item = poItemNumber(db, row);
        if (!item)
            continue;
        // An empty quantity cell counts as 0. Rows with quantity 0 are skipped, as are rows whose
        // item is not found.
        const double quantity = Value(row.quantity.empty() ? "0" : row.quantity).toDouble();
        if (quantity == 0)
            continue;
        const auto itemRow = db.queryFirst("SELECT * FROM Inventory WHERE Item_Number = ?", {*item});
        if (!itemRow)
            continue;
        // addNewItem adds the line and gives its number; if it fails, the import ends with nothing
        // committed.
        const auto line = addNewItem(entry, *itemRow, quantity, "", {});
        if (!line)
            return std::nullopt;
        // The sheet's values then replace the new line's Pack, Quantity_Ordered and Cost, with
        // cost again in cents (450 becomes 4.50).
        platform::updateRows(db, "Order_Detail",
                             {{"Pack", Value(row.pack).toInt32()},
                              {"Quantity_Ordered", Value(row.ordered).toDouble()},
                              {"Cost", Value(row.cost).toDouble() / 100}},
                             platform::Criteria{{"Order_Number", platform::CompareOp::Eq, entry.currentOrder},
                                                {"Line_Number", platform::CompareOp::Eq, *line}});
        ++added;
    }
    // If no header row matches the current order, the import returns nothing and nothing is
    // committed.
    if (platform::updateRows(db, "Order_Header", {{"PO_Message", poOrderMessage(workbook)}},
                             platform::Criteria("Order_Number", platform::CompareOp::Eq, entry.currentOrder)) == 0)
        return std::nullopt;
    tx.commit();
    // keep is set only after the commit, so lastLine keeps the numbers of committed lines.
    guard.keep = true;
    return added;
}

std::string poOrderMessage(const std::filesystem::path& workbook)
{
    // The message joins a fixed prefix with the workbook's file name without its extension.
    return "TULMER Order # " + workbook.stem().string();
}

}  // namespace orders
