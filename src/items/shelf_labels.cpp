/*
 * Builds printer command text for shelf labels and sends it to the label device named in the site
 * settings. printShelfLabels resolves the device first. labelRunLines then reads each item, after
 * the optional purchase check, and shelfLabelLines turns each one into a fixed block of commands.
 * writeLabels writes all blocks as one file, each line converted by platform::utf8ToCp1252 and
 * ended with CR LF.
 */
#include "items/shelf_labels.h"

#include "platform/codec.h"
#include "platform/database.h"
#include "platform/file_io.h"
#include "platform/value.h"
#include "shell/format_routines.h"
#include "shell/site_settings.h"
#include "shell/trim.h"

#include <cerrno>
#include <cmath>

namespace items {

using platform::Value;

namespace {

// Null and empty values both become an empty text, so a missing pack still prints as "Pack:".
std::string textOf(const Value& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toText(); }

std::string escapedDescription(const Value& v)
{
    std::string out;
    for (char c : textOf(v)) {
        // A description such as 12" SUB becomes 12\" SUB, so its quote does not close the quoted
        // field that shelfLabelLines puts around it.
        if (c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

// "$0.00": 1.5 -> $1.50, 12 -> $12.00, -3 -> -$3.00.
std::string priceText(const Value& v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    const double rounded = shell::Round2(v);
    // The sign goes ahead of the dollar sign: the magnitude is formatted, and "-$" or "$" is put
    // in front.
    return std::string(rounded < 0 ? "-$" : "$") + platform::numbers::toFixed(std::fabs(rounded), 2);
}

std::string itemNumberText(const Value& v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    return std::to_string(v.toInt64());
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::vector<std::string> shelfLabelLines(const LabelItem& item, LabelLayout layout)
{
    // Seven setup lines, five content lines for either layout and P1 make every block 13 lines
    // long; printShelfLabels divides by this to count labels.
    std::vector<std::string> lines = {"", "N", "Q203,24", "q457", "S2", "D8", "ZT"};
    const std::string description = escapedDescription(item.description);
    const std::string pack = "Pack:" + textOf(item.pack);
    const std::string price = priceText(item.price1);
    if (layout == LabelLayout::Standard) {
        const std::string number = itemNumberText(item.itemNumber);
        lines.push_back("A10,10,0,2,1,1,N," + quoted(description));
        lines.push_back("A10,35,0,2,1,1,N," + quoted(pack));
        lines.push_back("A10,64,0,4,1,1,N," + quoted("# " + number));
        lines.push_back("B205,45,0,1E,2,2,45,N," + quoted(number));
        lines.push_back("A10,110,0,2,1,1,N," + quoted(price));
    } else {
        // This layout passes the number through shell::ZeroPad with width 6 and indents the
        // printed texts with two blanks; the barcode gets the padded number without the blanks.
        const std::string number =
            item.itemNumber.isNull() || item.itemNumber.isEmpty() ? std::string() : shell::ZeroPad(item.itemNumber, 6);
        lines.push_back("A10,10,0,2,1,1,N," + quoted("  " + description));
        lines.push_back("A10,35,0,2,1,1,N," + quoted("  " + pack));
        lines.push_back("A45,64,0,5,1,1,N," + quoted("  " + number));
        lines.push_back("B100,130,0,1E,2,2,45,N," + quoted(number));
        lines.push_back("A10,195,0,2,1,1,N," + quoted("  " + price));
    }
    lines.push_back("P1");
    return lines;
}

std::optional<LabelItem> readLabelItem(platform::Database& db, std::int32_t item)
{
    const auto row = db.queryFirst("SELECT Item_Number, Description, Pack, Price1 FROM Inventory WHERE Item_Number = ?",
                                   {Value(item)});
    // An item with no Inventory row gives nothing, and labelRunLines then prints no label for it.
    if (!row)
        return std::nullopt;
    return LabelItem{(*row)["Item_Number"], (*row)["Description"], (*row)["Pack"], (*row)["Price1"]};
}

// True when at least one Item_Tracking row of the customer and item falls in the range. Example:
// an end date of 03/31 becomes the bound Invoice_Date < 04/01.
bool boughtInRange(platform::Database& db, const LabelFilter& filter, std::int32_t item)
{
    // Invoice dates may carry a time: the range runs to the end of its last day.
    return !db.scalar("SELECT Item_Number FROM Item_Tracking WHERE C_Number = ? AND Item_Number = ? "
                      "AND Invoice_Date >= ? AND Invoice_Date < ?",
                      {Value(filter.labelCust), Value(item), Value(filter.labelStartDate),
                       Value(platform::dates::addDays(filter.labelEndDate, 1))})
                .isNull();
}

std::vector<std::string> labelRunLines(platform::Database& db, const std::vector<std::int32_t>& items,
                                       const LabelFilter& filter, LabelLayout layout)
{
    std::vector<std::string> lines;
    for (std::int32_t number : items) {
        // Customer 0 means no purchase check; otherwise an item the customer did not buy in the
        // range gets no label. Labels follow the order of `items`.
        if (filter.labelCust != 0 && !boughtInRange(db, filter, number))
            continue;
        const auto item = readLabelItem(db, number);
        if (!item)
            continue;
        for (auto& line : shelfLabelLines(*item, layout))
            lines.push_back(std::move(line));
    }
    return lines;
}

std::filesystem::path labelDevice(platform::Database& db)
{
    const auto device = shell::readSiteSetting(db, shell::kLabelDeviceSetting);
    if (!device)
        throw platform::Error(platform::err::PathFileAccess, kNoLabelDeviceText);
    return std::filesystem::path(*device);
}

void writeLabels(const std::filesystem::path& device, const std::vector<std::string>& lines)
{
    std::FILE* out = platform::fileio::open(device, "wb");
    if (!out) {
        // errno is saved at once, before any other call can change it.
        const int errnum = errno;
        throw platform::fileio::fileSystemError(std::error_code(errnum, std::generic_category()), device);
    }
    std::string bytes;
    for (const auto& line : lines)
        bytes += platform::utf8ToCp1252(line) + "\r\n";
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The write's errno is kept before fclose runs, and the file is closed whether or not the
    // write succeeded. A failed write reports its own errno, and a failed close reports the errno
    // left by fclose.
    const int writeErr = written ? 0 : errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed)
        throw platform::fileio::writeError(written ? errno : writeErr);
}

LabelFilterCheck labelFilterOf(const LabelDialogEntry& entry)
{
    LabelFilterCheck check;
    LabelFilter filter;
    const std::string customer(shell::trimBlanks(entry.customer));
    if (!customer.empty()) {
        const auto n = platform::numbers::parse(customer);
        // The range test comes before the cast, so the cast only sees values from 0 to 999999;
        // 12.5 is refused because it casts to 12.
        if (!n || *n < 0 || *n > 999999 || *n != static_cast<double>(static_cast<std::int32_t>(*n))) {
            check.problem = "A Customer number must be 6 digits or less.";
            check.title = "Invalid Customer";
            return check;
        }
        filter.labelCust = static_cast<std::int32_t>(*n);
    }
    // Both dates must parse even when no customer is given; only their date part goes into the
    // filter.
    const auto start = platform::dates::parse(shell::trimBlanks(entry.startDate));
    const auto end = platform::dates::parse(shell::trimBlanks(entry.endDate));
    if (!start || !end) {
        check.problem = "Please enter valid dates (mm/dd/yyyy).";
        check.title = "Invalid Date";
        return check;
    }
    filter.labelStartDate = start->date;
    filter.labelEndDate = end->date;
    check.filter = filter;
    return check;
}

int printShelfLabels(platform::Database& db, const std::vector<std::int32_t>& items, const LabelFilter& filter,
                     LabelLayout layout)
{
    // The device is resolved before any item is read, so a missing setting throws before the
    // queries run. Three labels give 39 lines and a return of 3.
    const std::filesystem::path device = labelDevice(db);
    const auto lines = labelRunLines(db, items, filter, layout);
    writeLabels(device, lines);
    return static_cast<int>(lines.size() / 13);
}

}  // namespace items
