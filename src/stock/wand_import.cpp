/*
 * Reads the wand's count file and applies it to the inventory. The text is split into values
 * tagged with their line, and TokenReader hands them out in order. parseWandCount turns them into
 * entries and refuses the whole file on the first bad value. Only then does applyWandCount update
 * on-hand quantities and fill Temp in one transaction. addWandItems later moves chosen Temp rows
 * into Inventory.
 */
#include "stock/wand_import.h"

#include "items/sku_catalogue.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/table_writes.h"
#include "platform/value.h"

#include <cmath>
#include <optional>

namespace stock {

namespace {

using platform::Value;

// "Input past end of file": the count stops before "End of Data".
constexpr int kInputPastEnd = 62;

// One value of the file, with the 1-based line it came from for use in error messages.
struct Token {
    std::string text;
    std::size_t line;
};

std::string trimmed(std::string_view s)
{
    // For example " ab " gives "ab", and a line of only spaces or tabs gives an empty string.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

[[noreturn]] void refuse(int number, std::size_t line, const std::string& what)
{
    throw platform::Error(number, std::string(kWandCountFile) + ", line " + std::to_string(line) + ": " + what +
                                      " Nothing was changed.");
}

std::vector<Token> tokens(std::string_view text)
{
    std::vector<Token> out;
    const auto lines = platform::splitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        // Blank lines add no values, but n still advances, so later values keep their true line
        // numbers.
        if (trimmed(line).empty())
            continue;
        const platform::CommaValues read = platform::readCommaValues(line);
        if (read.fault == platform::CommaValues::Fault::NoClosingQuote)
            refuse(platform::err::TypeMismatch, n + 1, "a quoted value has no closing quote.");
        if (read.fault == platform::CommaValues::Fault::TextAfterQuote)
            refuse(platform::err::TypeMismatch, n + 1, "text follows a quoted value.");
        for (const std::string& value : read.values)
            out.push_back({value, n + 1});
    }
    return out;
}

class TokenReader {
public:
    explicit TokenReader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    const Token& next()
    {
        if (at_ >= tokens_.size())
            refuse(kInputPastEnd, tokens_.empty() ? 1 : tokens_.back().line,
                   "the count ends before \"End of Data\".");
        return tokens_[at_++];
    }

private:
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
};

double number(const Token& t, const char* what)
{
    if (const auto v = platform::numbers::parse(t.text))
        return *v;
    refuse(platform::err::TypeMismatch, t.line, std::string(what) + " \"" + t.text + "\" is not a number.");
}

}  // namespace

std::vector<WandEntry> parseWandCount(std::string_view text)
{
    TokenReader in(tokens(text));
    in.next();
    in.next();
    std::string location = in.next().text;
    std::vector<WandEntry> entries;
    while (true) {
        // Holding a pointer is sound here because tokens_ never changes after construction.
        const Token* code = &in.next();
        if (code->text == "End of Data")
            break;
        // A location change consumes two more values: the new location, then the code it applies
        // to.
        if (code->text == "New Location") {
            location = in.next().text;
            code = &in.next();
        }
        WandEntry e;
        e.location = location;
        // Length decides the kind: "12345" is item 12345, while "012800101061" goes to upc as the
        // number 12800101061.
        if (code->text.size() < 10) {
            const double item = number(*code, "the item number");
            // The range first: only a value inside it may become an integer.
            if (!(item >= 0 && item <= 2147483647.0) || item != std::floor(item))
                refuse(platform::err::TypeMismatch, code->line,
                       "the item number \"" + code->text + "\" is not a whole number.");
            // A value such as 12.5 or -3 is refused above, so 12.0 becomes exactly 12.
            e.itemNumber = static_cast<std::int64_t>(item);
        } else {
            e.upc = number(*code, "the UPC number");
        }
        e.quantity = number(in.next(), "the quantity");
        entries.push_back(std::move(e));
    }
    return entries;
}

WandResult applyWandCount(platform::Database& db, const std::vector<WandEntry>& entries)
{
    platform::Transaction tx(db);
    platform::Statement byItem(db, "UPDATE Inventory SET Inventory_Onhand = ? WHERE Item_Number = ?");
    platform::Statement byRowid(db, "UPDATE Inventory SET Inventory_Onhand = ? WHERE rowid = ?");
    platform::RowInserter notFound(db, "Temp", {"Item_Number", "UPC_Number", "Location", "Qty"});
    WandResult result;
    for (const WandEntry& e : entries) {
        // A code of 0 names no item: UPC 0 is what every item without a UPC
        // holds.
        int changed = 0;
        if (e.itemNumber != 0)
            changed = byItem.exec({Value(e.quantity), Value(e.itemNumber)});
        else if (const auto rowid = e.upc != 0 ? items::scannedItemRowid(db, e.upc) : std::nullopt)
            changed = byRowid.exec({Value(e.quantity), Value(*rowid)});
        // An entry whose update touched no row, or whose code found nothing, is counted once as
        // not found.
        if (changed > 0) {
            ++result.set;
        } else {
            notFound.insert({Value(e.itemNumber), Value(e.upc), Value(e.location), Value(e.quantity)});
            ++result.notFound;
        }
    }
    // The transaction is committed only after every entry is handled.
    tx.commit();
    return result;
}

WandResult importWandCount(platform::Database& db, const std::filesystem::path& dataPath)
{
    const auto file = platform::findFile(dataPath, kWandCountFile);
    if (!file)
        throw platform::fileNotFound(dataPath, kWandCountFile);
    // The file is parsed whole before applyWandCount runs, so a refused file reaches no table.
    return applyWandCount(db, parseWandCount(platform::readTextFile(*file)));
}

void addWandItems(platform::Database& db, const std::vector<std::int64_t>& tempRows)
{
    platform::Transaction tx(db);
    platform::RowInserter inventory(db, "Inventory", {"Item_Number", "Upc_Number", "Inventory_Onhand"});
    platform::RowInserter history(db, "Inventory_History", {"Item_Number"});
    platform::Statement tempRow(db, "SELECT Item_Number, UPC_Number, Qty FROM Temp WHERE rowid = ?");
    platform::Statement stocked(db, "SELECT 1 FROM Inventory WHERE Item_Number = ?");
    platform::Statement removeTemp(db, "DELETE FROM Temp WHERE rowid = ?");
    for (const std::int64_t rowid : tempRows) {
        const auto row = tempRow.first({Value(rowid)});
        // A rowid no longer in Temp is skipped.
        if (!row)
            continue;
        const Value item = (*row)["Item_Number"];
        // The check runs before the insert, so an item already stocked throws before any of its
        // rows are written, and the commit below is never reached.
        if (stocked.first({item}))
            throw platform::Error(platform::err::DuplicateKey,
                                  "Item Number: " + item.textOr() + " is already in the inventory.");
        inventory.insert({item, (*row)["UPC_Number"], (*row)["Qty"]});
        history.insert({item});
        removeTemp.exec({Value(rowid)});
    }
    tx.commit();
}

}  // namespace stock
