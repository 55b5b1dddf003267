/*
 * Normalises what the item master screen's number boxes hold, and builds its lists and the item
 * listing report. leadingNumber reads the number a text begins with, and normalisedNumberText
 * writes it back. That reading also makes a typed UPC comparable with stored ones in
 * otherItemWithUpc. programmeCodes and classEntries fill the pickers from the database, and
 * classEntryIndex maps a stored class back to a list position, which relies on classEntries
 * returning the rows in table order. itemListingRequest picks the sort fields for one listing of
 * the report that registerItemReports defines, so both must agree on kItemListingReport.
 */
#include "items/item_master.h"

#include "platform/db.h"
#include "platform/files.h"
#include "platform/text_compare.h"
#include "shell/format_routines.h"

namespace items {

using platform::Database;
using platform::Value;

double leadingNumber(std::string_view text)
{
    // Every blank is removed before parsing, so "1 2.5" reads as 12.5 and not 1.
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            compact.push_back(c);

    std::size_t end = 0;
    auto digitsFrom = [&](std::size_t i) {
        while (i < compact.size() && platform::isAsciiDigit(compact[i]))
            ++i;
        return i;
    };
    std::size_t i = 0;
    // At most one leading sign; "+-3" stops after the "+" and reads 0.
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
        ++i;
    std::size_t afterWhole = digitsFrom(i);
    // A number needs a digit on one side of the point: ".5" and "5." are taken, while "." or "-"
    // alone read 0.
    bool anyDigit = afterWhole > i;
    i = afterWhole;
    if (i < compact.size() && compact[i] == '.') {
        std::size_t afterFraction = digitsFrom(i + 1);
        anyDigit = anyDigit || afterFraction > i + 1;
        i = afterFraction;
    }
    if (!anyDigit)
        return 0.0;
    // The mantissa ends here unless a complete exponent follows.
    end = i;
    // The exponent counts only when digits follow the letter and its optional sign: "1e" stays at
    // 1, while "1d2" becomes "1E2" and reads 100.
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E' || compact[i] == 'd' || compact[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-'))
            ++j;
        const std::size_t afterExponent = digitsFrom(j);
        if (afterExponent > j) {
            // The letter is rewritten as 'E' so that parse sees a standard exponent whichever of
            // e, E, d or D was typed.
            compact[i] = 'E';
            end = afterExponent;
        }
    }
    // Only the scanned prefix is parsed, so trailing text is dropped: "12ab" parses "12".
    return platform::numbers::parse(compact.substr(0, end)).value_or(0.0);
}

std::string normalisedNumberText(std::string_view text) { return platform::numbers::toText(leadingNumber(text)); }

int filterWholeNumberKey(int keyAscii)
{
    constexpr int backspace = 8;
    // Only digits and Backspace (code 8) pass; returning 0 drops any other key, including '-' and
    // '.', so these boxes can only hold whole, non-negative numbers.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == backspace)
        return keyAscii;
    shell::Beep();
    return 0;
}

std::vector<std::string> programmeCodes(Database& db)
{
    // The three fixed codes always come first, even when the table is missing.
    std::vector<std::string> codes = {"QV", "US", "OT"};
    if (!db.hasTable("Diskette_Programs"))
        return codes;
    // The fixed codes are excluded so they are not listed twice, and rows without a Program_ID are
    // skipped.
    const auto rows = db.query(
        "SELECT Program_ID FROM Diskette_Programs WHERE Program_ID IS NOT NULL AND Program_ID NOT IN (?, ?, ?) "
        "ORDER BY Program_Desc",
        {Value("QV"), Value("US"), Value("OT")});
    for (const auto& row : rows)
        codes.push_back(row["Program_ID"].textOr());
    return codes;
}

std::vector<ClassEntry> classEntries(Database& db)
{
    std::vector<ClassEntry> entries;
    // In the order the table returns its rows: the list position, not the
    // number, decides which class an entry stands for.
    platform::TableOptions options;
    options.readOnly = true;
    auto rs = platform::RecordSet::table(db, "Price_Classes", std::move(options));
    // Each entry's text joins the class and its description, as in "3: Candy".
    for (; !rs.eof(); rs.moveNext())
        entries.push_back(ClassEntry{rs.field("Price_Class").textOr() + ": " + rs.field("Class_Desc").textOr()});
    return entries;
}

std::optional<int> classEntryIndex(const Value& itemClass, std::size_t entryCount)
{
    // Null, empty and non-numeric values have no position.
    if (itemClass.isNull() || itemClass.isEmpty() || !itemClass.isNumeric())
        return std::nullopt;
    // Class p sits at position p - 1: with 5 entries, class 3 gives 2, while 0, 6 and 2.5 give
    // nothing.
    const double position = itemClass.toDouble() - 1;
    if (position < 0 || position >= static_cast<double>(entryCount) || position != static_cast<int>(position))
        return std::nullopt;
    return static_cast<int>(position);
}

std::string shipperOptionText(bool ask)
{
    // Lines are separated by CR LF pairs, so the text can go straight into a message box.
    std::string text = "To set item as 'SHIPPER':\r\n\r\n1. Set Promotion Code = 2 and enter promotion information\r\n"
                       "2. Set Size = 'SHIPPER*'";
    if (ask)
        text += "\r\n\r\nOK to set 'SHIPPER*' ?";
    return text;
}

bool shipperOptionOnlyInforms(std::string_view promoCodeText) { return promoCodeText == "0"; }

std::optional<std::int32_t> otherItemWithUpc(Database& db, const Value& upc, std::int32_t item)
{
    // The stored UPC is compared as a number, so the given value goes through leadingNumber first;
    // only the first other item found is returned.
    const auto row = db.queryFirst("SELECT Item_Number FROM Inventory WHERE Upc_Number = ? AND Item_Number <> ?",
                                   {Value(leadingNumber(upc.textOr())), Value(item)});
    if (!row)
        return std::nullopt;
    return (*row)["Item_Number"].toInt32();
}

bool categoryListPresent(const std::filesystem::path& dataPath)
{
    return platform::findFile(dataPath, kCategoryListFile).has_value();
}

platform::ReportRequest itemListingRequest(ItemListing listing, const std::filesystem::path& dataPath)
{
    struct Sorts {
        const char* first;
        const char* second;
    };
    // Rows follow the order of ItemListing's enumerators, and the enum value indexes them
    // directly, so both must change together.
    static constexpr Sorts sorts[] = {
        {"+{inventory.sequence}", "+{inventory.item_number}"},
        {"+{inventory.item_number}", ""},
        {"+{inventory.description}", "+{inventory.item_number}"},
        {"+{inventory.item_message}", "+{inventory.item_number}"},
        {"+{inventory.price_class}", "+{inventory.description}"},
    };
    const Sorts& s = sorts[static_cast<int>(listing)];
    platform::ReportRequest request;
    request.reportFile = platform::pathToUtf8(dataPath / kItemListingReport);
    request.setSortField(0, s.first);
    // An empty second field (item-number listing) means one sort key.
    request.setSortField(1, s.second);
    request.windowTitle = "Preview Report";
    return request;
}

void registerItemReports(platform::ReportCatalogue& catalogue)
{
    using platform::DisplayFormat;
    platform::ReportDefinition d;
    d.file = kItemListingReport;
    d.title = "Item Listing";
    // The listing's own order is by item number; itemListingRequest's sort fields replace it per
    // listing.
    d.query.select =
        "Inventory.Item_Number, Inventory.Description, Inventory.Size, Inventory.Pack, Inventory.Upc_Number, "
        "Inventory.Item_Message, Inventory.Sequence, Inventory.Price_Class, Inventory.Price1";
    d.query.from = "Inventory";
    d.query.orderBy = {{platform::ReportField::parse("{inventory.item_number}")}};
    d.columns = {
        {"Item #", "Item_Number", 8, DisplayFormat::Text},
        {"Description", "Description", 30, DisplayFormat::Text},
        {"Size", "Size", 9, DisplayFormat::Text},
        {"Pack", "Pack", 6, DisplayFormat::Whole},
        {"UPC #", "Upc_Number", 21, DisplayFormat::Text},
        {"ALT Item", "Item_Message", 16, DisplayFormat::Text},
        {"Sort #", "Sequence", 8, DisplayFormat::Text},
        {"Class", "Price_Class", 6, DisplayFormat::Text},
        {"Price", "Price1", 10, DisplayFormat::Fixed2},
    };
    // The total counts the Item_Number values of the listed rows.
    d.totals = {{"Item_Number", platform::TotalKind::Count}};
    d.totalCaption = "Items Listed";
    d.landscape = true;
    catalogue.add(std::move(d));
}

}  // namespace items
