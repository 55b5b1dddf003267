/*
 * Backs the options screen: the entries of its lists, the reading of the stored price setting, the
 * check of its whole-number boxes, and two tools that create the import folder and the invoice
 * master table. Each tool shows its outcome through platform::messages and returns whether it
 * created anything. Any platform error becomes a shown message and is not passed on.
 */
#include "shell/options_tools.h"

#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "schema/create.h"
#include "schema/on_demand_tables.h"

#include <system_error>

namespace shell {

std::vector<std::string> dataImportTypeEntries()
{
    std::vector<std::string> entries;
    // Codes 0 to 18, nineteen entries, as text.
    for (int code = 0; code <= 18; ++code)
        entries.push_back(std::to_string(code));
    return entries;
}

std::vector<std::string> excelVersionEntries() { return {"3", "4", "5", "8"}; }

std::vector<std::string> includePricesEntries()
{
    return {"OTP Products Only (No Cigarettes)", "All Products", "No Products"};
}

// Positions match includePricesEntries: a stored 1 selects "All Products". Text that is no number
// falls back to position 0; a number other than 0, 1 or 2, such as 1.5, gives nothing.
std::optional<int> includePricesPosition(std::string_view stored)
{
    const platform::Value text{stored};
    if (!text.isNumeric())
        return 0;
    double n = text.toDouble();
    if (n == 0.0 || n == 1.0 || n == 2.0)
        return static_cast<int>(n);
    return std::nullopt;
}

std::optional<std::string> wholeNumberBoxProblem(std::string_view what, std::string_view text, int maxDigits)
{
    const auto first = text.find_first_not_of(' ');
    // A box that is empty or holds only blanks passes.
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(' ');
    const std::string_view digits = text.substr(first, last - first + 1);
    bool fine = digits.size() <= static_cast<std::size_t>(maxDigits);
    for (char c : digits)
        fine = fine && c >= '0' && c <= '9';
    if (fine)
        return std::nullopt;
    // Example: maxDigits 3 and "12a" give "The <what> must be a whole number of 3 digits or less."
    return "The " + std::string(what) + " must be a whole number of " + std::to_string(maxDigits) +
           (maxDigits == 1 ? " digit." : " digits or less.");
}

// The empty last element ends the path with the separator.
std::filesystem::path importFolder(const std::filesystem::path& dataPath) { return dataPath / "data" / ""; }

bool createImportFolder(const std::filesystem::path& dataPath)
{
    const std::filesystem::path folder = importFolder(dataPath);
    try {
        if (const auto found = platform::findFile(dataPath, "data")) {
            // An existing folder is no error: the function returns false without a message.
            if (std::filesystem::is_directory(*found))
                return false;
            // A file of that name stands where the folder should be.
            throw platform::Error(platform::err::PathFileAccess);
        }
        // The data folder itself is never created here: a missing one is a
        // wrong data path, which the user must hear about.
        if (!platform::folderExists(dataPath))
            throw platform::Error(platform::err::PathNotFound);
        std::error_code ec;
        // folder ends in a separator, so its parent_path is dataPath/data. A false result from
        // create_directory means nothing was created, and it is treated like an access error.
        if (!std::filesystem::create_directory(folder.parent_path(), ec) || ec)
            throw platform::Error(platform::err::PathFileAccess);
    } catch (const platform::Error& e) {
        platform::messages().show(e.description(), std::to_string(e.number()));
        return false;
    }
    platform::messages().show("Folder was created: " + platform::pathToUtf8(folder), "Import Folder");
    return true;
}

bool createInvoiceMasterTable(const std::filesystem::path& mainDbPath)
{
    try {
        platform::Database db(mainDbPath);
        const schema::TableDef& table = schema::invoiceMasterTable();
        // An existing table counts as a failure and is shown with the same message as any other
        // error.
        if (schema::tableExists(db, table.name))
            throw platform::Error(tableExistsError, "Table '" + table.name + "' already exists.");
        schema::createTable(db, table);
    } catch (const platform::Error& e) {
        platform::messages().show("Error Modifying Table", "Error: " + std::to_string(e.number()));
        return false;
    }
    platform::messages().show("TABLE MODIFICATION: All Done");
    return true;
}

}  // namespace shell
