#pragma once
// What the checking sources share: the item-code rules, the masters a line
// is matched against (read once, matched in memory, so no text of a file
// ever reaches a query), the problems a check collects, and the two ways a
// run puts its problems to the user before it posts.

#include "import/engine/import_port.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class Database;
}

namespace importengine {

// How an item field becomes the item number looked up.
enum class ItemCodeRule {
    Whole,          // the field as it is
    OstrandPrefix,  // a field beginning "01" or "02" is cut to its last three characters
    LastThree,      // a numeric field is looked up by its last three characters, quoted whole
    Rounded,        // a number rounded to a whole number (halves to even); beyond 32 bits error 6
};

// What an item field is matched against.
enum class ItemKey {
    Number,   // Item_Number
    Upc,      // Upc_Number, compared as a number
    Message,  // Item_Message, the alternate item number: the trimmed text, its first 30 characters, case ignored
};

struct ItemCode {
    std::string shown;            // the text the messages quote
    std::optional<double> value;  // nothing: the code is no number
};
ItemCode parseItemCode(std::string_view field, ItemCodeRule rule);
// Under LastThree, where what the last three characters leave out is not
// digits alone ("-1456", "1.456"), the warning that names the line (the item
// is still taken): the field may not be an item code of this format at all.
// Digits before the last three ("01456") are the format: no warning.
std::optional<std::string> lastThreeWarning(const ItemCode& code, ItemCodeRule rule, int lineNumber);

// The customer and item masters of the main database, first row first. A
// text key that is blank (nothing but blanks, or empty) finds nobody, and a
// row whose key is Null or blank is found by no text.
class Masters {
public:
    static Masters load(platform::Database& db);

    std::optional<std::int32_t> customerByNumber(double number) const;
    std::optional<std::int32_t> customerByPhone(const std::string& phone) const;
    std::optional<std::int32_t> customerByTerms(const std::string& terms) const;
    // By the alternate number C_AltNumber, case ignored.
    std::optional<std::int32_t> customerByAlt(std::string_view alt) const;
    std::optional<std::int32_t> itemByNumber(double number) const;
    std::optional<std::int32_t> itemByUpc(double upc) const;
    // By Item_Message as ItemKey::Message takes the field.
    std::optional<std::int32_t> itemByMessage(std::string_view field) const;
    double price1(std::int32_t item) const;

private:
    std::unordered_map<std::int32_t, bool> customers_;
    std::unordered_map<std::string, std::int32_t> byPhone_, byTerms_, byAlt_, byMessage_;
    std::unordered_map<std::int32_t, double> items_;  // number -> Price1
    std::unordered_map<double, std::int32_t> byUpc_;
};

// The trimmed key of a text lookup (blanks around it dropped), at most
// `width` characters.
std::string lookupKey(std::string_view field, std::size_t width = std::string::npos);

// The problems of a file, in the order found.
struct Problems {
    // A box the posting shows for a line it leaves out or changes.
    struct Box {
        std::string text, title;
    };
    std::vector<std::string> lines;
    int errors = 0;      // block the posting
    int warnings = 0;    // the user decides
    int fatalWarnings = 0;  // the user decides; the lines they concern are left out
    int blankItems = 0;  // counted apart, no line written
    std::vector<Box> boxes;  // in file order, shown once the user said Yes

    void error(std::string text);
    void warning(std::string text);
    void fatalWarning(std::string text);
    void note(std::string text) { lines.push_back(std::move(text)); }  // a line, no count
    void quietWarning() { ++warnings; }  // counted, its line held back
};
// Shows the posting's boxes in order.
void showBoxes(ImportPort& port, const Problems& problems);

// Writes the warnings file anew (Windows-1252, one line each, CR LF), once the leftovers
// of an interrupted writing of it are gone. The file stays.
void writeWarningsFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

// With warnings: asks whether to view them and shows them on Yes. The blank
// and zero items are named in the question when `countBlankItems`.
void offerWarnings(ImportPort& port, const Problems& problems, bool countBlankItems);

// The question before a posting: with warnings, whether to go on anyway,
// titled `warningsTitle`; without, whether to process the verified data (No
// empties the log). `below` is shown under the question when not empty.
// True to post.
bool askToProcess(ImportPort& port, int warnings, const std::string& warningsTitle, const std::string& below = {});

// The check of the log-box sources: every problem logged, errors refuse the
// file, warnings or a clean file ask. `dateLine` is shown under the question
// when not empty. True to post.
// `ask`, when given, asks in the source's own words once no error refused.
bool confirmChecked(ImportPort& port, const Problems& problems, const std::string& dateLine,
                    const std::function<bool(ImportPort&, const Problems&)>& ask = {});

}  // namespace importengine
