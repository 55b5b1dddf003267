#pragma once
// The options screen's fixed lists, the checks of its number boxes, and its
// two one-off tools: the import folder "data" under the data folder, and the
// table `invoice_master` in the main database. The tools report through the
// Messages service as the user sees them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Entries of the pick-only lists: "0" to "18" (Data Import Type), "3", "4",
// "5", "8" (Excel version), and the three "Include Prices For:" entries,
// whose position is the stored MSA_Include_Prices.
std::vector<std::string> dataImportTypeEntries();
std::vector<std::string> excelVersionEntries();
std::vector<std::string> includePricesEntries();

// The "Include Prices For:" entry that shows the stored value: an empty or
// non-numeric text counts as 0; a number outside 0 to 2 selects nothing.
std::optional<int> includePricesPosition(std::string_view stored);

// A box bound to a whole-number field takes digits only (an empty box
// stores no value): the message naming the box and the rule, or nothing
// when the text is fine.
std::optional<std::string> wholeNumberBoxProblem(std::string_view what, std::string_view text, int maxDigits);

// The import folder: the data folder's "data" folder, ending with the
// separator.
std::filesystem::path importFolder(const std::filesystem::path& dataPath);

// "Create 'Data' folder for import": creates the import folder when no
// folder of that name (letter case aside) is there, and says so; does
// nothing when it is there. A failure is shown with its description, titled
// with its number. Returns whether a folder was created.
bool createImportFolder(const std::filesystem::path& dataPath);

// "Create Invoice Master Table": adds the empty table `invoice_master` to
// the main database and reports "TABLE MODIFICATION: All Done"; any failure
// (the table is there already, the database cannot be opened) shows "Error
// Modifying Table" titled "Error: " + its number and leaves no part of the
// table. Returns whether the table was added.
bool createInvoiceMasterTable(const std::filesystem::path& mainDbPath);

// The engine's number for a table that exists already.
inline constexpr int tableExistsError = 3010;

}  // namespace shell
