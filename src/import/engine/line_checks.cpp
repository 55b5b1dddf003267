/*
 * Supports checking a sales import before it posts. It reads item codes from line fields and loads
 * the customer and item tables into in-memory maps for lookup. Problems collects the errors and
 * warnings found on the way, which confirmChecked logs and judges, writeWarningsFile saves and
 * offerWarnings shows. Masters::load reads each table once; every lookup after that answers from
 * the maps, not the database. askToProcess puts the final question, and only a Yes lets the run
 * post.
 */
#include "import/engine/line_checks.h"

#include "import/engine/field_cut.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text_compare.h"
#include "shell/trim.h"

#include <algorithm>

#include <cmath>

namespace importengine {

ItemCode parseItemCode(std::string_view field, ItemCodeRule rule)
{
    // The code starts as the whole field with no value; a field that is not a number returns so,
    // with its text only.
    ItemCode code{std::string(field), std::nullopt};
    std::string_view looked = field;
    const auto lastThree = [](std::string_view s) { return s.size() > 3 ? s.substr(s.size() - 3) : s; };
    // Under OstrandPrefix, a field starting "01" or "02" is read and shown by its last three
    // characters: "01456" gives 456, shown as "456".
    if (rule == ItemCodeRule::OstrandPrefix && (field.starts_with("01") || field.starts_with("02"))) {
        looked = lastThree(field);
        code.shown = std::string(looked);
    }
    if (!isNumber(looked))
        return code;
    // Rounded returns before the last-three step, so it keeps the value of the whole field.
    if (rule == ItemCodeRule::Rounded) {
        code.value = platform::numbers::toInt32(number(looked));
        return code;
    }
    // The whole field was a number already; here only its last three characters are kept: "12345"
    // gives 345, while shown stays "12345".
    if (rule == ItemCodeRule::LastThree) {
        looked = lastThree(field);
        // "1-23" is a number, its last three characters are not.
        if (!isNumber(looked))
            return code;
    }
    code.value = number(looked);
    return code;
}

std::optional<std::string> lastThreeWarning(const ItemCode& code, ItemCodeRule rule, int lineNumber)
{
    // Nothing is said unless the rule is LastThree, a value was read, and the shown text as a
    // whole reads as another number.
    if (rule != ItemCodeRule::LastThree || !code.value || number(code.shown) == *code.value)
        return std::nullopt;
    const std::string_view dropped = std::string_view(code.shown).substr(0, code.shown.size() - 3);
    // When the dropped characters are all digits, as with 12345 read as 345, no warning is made; a
    // sign, point or dash among them gives one.
    if (std::all_of(dropped.begin(), dropped.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return "Warning: Line " + std::to_string(lineNumber) + ": Item Number " + code.shown + " is read as item " +
           platform::numbers::toText(*code.value) + " (its last three characters)";
}

namespace {

std::optional<std::int32_t> wholeKey(double v)
{
    // A key must be whole and fit in 32 bits: 12.5 or 3e10 find nothing instead of a cut-down key.
    if (v != std::floor(v) || v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

template <class Map, class Key>
std::optional<std::int32_t> found(const Map& map, const Key& key)
{
    const auto it = map.find(key);
    return it == map.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
}

std::string folded(std::string_view s) { return platform::lowerAscii(s); }

bool blank(std::string_view key) { return shell::trimBlanks(key).empty(); }

// A text key of a master row, kept for the lookups only when it names the
// row: a Null or blank key is no key (every customer starts with an empty
// alternate number, and many have no phone).
void keep(std::unordered_map<std::string, std::int32_t>& keys, const platform::Value& key, std::string text,
          std::int32_t row)
{
    // emplace keeps the first row for a key that appears twice; rows come in rowid order, so the
    // earliest row wins.
    if (!key.isNull() && !blank(text))
        keys.emplace(std::move(text), row);
}

// A blank text finds nobody.
std::optional<std::int32_t> foundText(const std::unordered_map<std::string, std::int32_t>& keys,
                                      const std::string& key)
{
    return blank(key) ? std::nullopt : found(keys, key);
}

}  // namespace

std::string lookupKey(std::string_view field, std::size_t width)
{
    // npos means the whole trimmed field; another width keeps its first `width` characters.
    return width == std::string::npos ? std::string(shell::trimBlanks(field))
                                      : GetData(shell::trimBlanks(field), 1, static_cast<int>(width));
}

Masters Masters::load(platform::Database& db)
{
    Masters m;
    for (const auto& r :
         db.query("SELECT C_Number, C_Phone, C_Terms, C_AltNumber FROM Customer ORDER BY rowid")) {
        const std::int32_t n = r.at(0).toInt32();
        m.customers_.emplace(n, true);
        keep(m.byPhone_, r.at(1), r.at(1).textOr(""), n);
        keep(m.byTerms_, r.at(2), r.at(2).textOr(""), n);
        // Alternate numbers and item messages are stored lowercased so their lookups ignore ASCII
        // case; phone and terms must match exactly.
        keep(m.byAlt_, r.at(3), folded(r.at(3).textOr("")), n);
    }
    for (const auto& r :
         db.query("SELECT Item_Number, Upc_Number, Price1, Item_Message FROM Inventory ORDER BY rowid")) {
        const std::int32_t n = r.at(0).toInt32();
        // A Null Price1 is stored as 0.0, the same value price1 returns for an unknown item.
        m.items_.emplace(n, r.at(2).isNull() ? 0.0 : r.at(2).toDouble());
        // A Null UPC is not kept; the UPC map is keyed by the double value itself.
        if (!r.at(1).isNull())
            m.byUpc_.emplace(r.at(1).toDouble(), n);
        keep(m.byMessage_, r.at(3), folded(r.at(3).textOr("")), n);
    }
    return m;
}

std::optional<std::int32_t> Masters::customerByNumber(double number) const
{
    const auto n = wholeKey(number);
    return n && customers_.count(*n) ? n : std::nullopt;
}

std::optional<std::int32_t> Masters::customerByPhone(const std::string& phone) const
{
    return foundText(byPhone_, phone);
}

std::optional<std::int32_t> Masters::customerByTerms(const std::string& terms) const
{
    return foundText(byTerms_, terms);
}

std::optional<std::int32_t> Masters::itemByNumber(double number) const
{
    const auto n = wholeKey(number);
    return n && items_.count(*n) ? n : std::nullopt;
}

std::optional<std::int32_t> Masters::itemByUpc(double upc) const { return found(byUpc_, upc); }

std::optional<std::int32_t> Masters::customerByAlt(std::string_view alt) const
{
    return foundText(byAlt_, folded(alt));
}

std::optional<std::int32_t> Masters::itemByMessage(std::string_view field) const
{
    // Only the first 30 characters of the trimmed field are compared, lowercased, against the
    // stored messages.
    return foundText(byMessage_, folded(lookupKey(field, 30)));
}

double Masters::price1(std::int32_t item) const
{
    const auto it = items_.find(item);
    return it == items_.end() ? 0.0 : it->second;
}

void Problems::error(std::string text)
{
    // The three kinds are counted apart but share one list, in the order they were reported.
    ++errors;
    lines.push_back(std::move(text));
}

void Problems::warning(std::string text)
{
    ++warnings;
    lines.push_back(std::move(text));
}

void Problems::fatalWarning(std::string text)
{
    ++fatalWarnings;
    lines.push_back(std::move(text));
}

void showBoxes(ImportPort& port, const Problems& problems)
{
    // Boxes are shown one after another in the order they were added.
    for (const auto& b : problems.boxes)
        port.message(b.text, b.title);
}

void writeWarningsFile(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    // The folder may be shared by a group: written under a temporary name
    // and renamed into place, so that what stands at the name (a link, a
    // FIFO) is replaced rather than written through or waited on. In a
    // sticky folder, where only its owner may replace a file, what another
    // member put there is not replaced: their regular file is written where
    // it stands (it stays theirs), and anything else (a link, a FIFO) is
    // refused, naming the file and the reason (platform::AtomicFile).
    platform::removeTemporaryLeftovers(file);
    platform::TextFileWriter out(file);  // Windows-1252, as every file of the system
    for (const auto& l : lines)
        out.writeLine(l);
    out.commit();
}

void offerWarnings(ImportPort& port, const Problems& problems, bool countBlankItems)
{
    // Only warnings lead to the question; a run with errors and no warnings offers nothing here.
    if (problems.warnings == 0)
        return;
    std::string text = "Some errors/warnings were found. View warnings ?";
    if (countBlankItems) {
        // Counts are added only when asked for, and the blank-item line only when there are some.
        text += "\r\n\r\nTotal Warnings: " + std::to_string(problems.warnings) + "\r\n";
        if (problems.blankItems != 0)
            text += "Total Blank/Zero Items: " + std::to_string(problems.blankItems);
    }
    if (port.question(text, "Errors Encountered"))
        port.viewWarnings(problems.lines);
}

bool confirmChecked(ImportPort& port, const Problems& problems, const std::string& dateLine,
                    const std::function<bool(ImportPort&, const Problems&)>& ask)
{
    // The log gets every problem line before any decision, so it holds them even when the run
    // stops here.
    port.startLog("Processing occurring ...");
    for (const auto& l : problems.lines)
        port.log(l);
    const std::string date = dateLine.empty() ? std::string() : "\r\n\r\n" + dateLine;
    // Any error stops the run before a question, with the error count in the title: 2 errors gives
    // "Data Import Warnings: 2".
    if (problems.errors != 0) {
        port.message("Data Cannot Be Processed\r\nCustomer(s) not found or invalid date(s)",
                     "Data Import Warnings: " + std::to_string(problems.errors));
        return false;
    }
    // A custom ask replaces the standard question entirely, and the date line is not passed to it.
    if (ask)
        return ask(port, problems);
    return askToProcess(port, problems.warnings, "Data Import Warnings: " + std::to_string(problems.warnings), date);
}

bool askToProcess(ImportPort& port, int warnings, const std::string& warningsTitle, const std::string& below)
{
    // After warnings, No leaves the log as it is; only a No to the clean "Data Verified" question
    // clears it.
    if (warnings != 0)
        return port.question("Some items were not found or some data was invalid ... Do you wish to proceed anyway ?" +
                                 below,
                             warningsTitle);
    if (port.question("Data Verified ... OK to process ?" + below, "Data Import"))
        return true;
    port.clearLog();
    return false;
}

}  // namespace importengine
