/*
 * Finds a workbook in the data folder and reads one sheet through a reader the caller can replace.
 * It rejects the sheet when its saved version is later than a recognised Excel version setting.
 * bindingFailureBox turns any error from that path into the text and title of a message box.
 */
#include "import/engine/workbook_view.h"

#include "platform/files.h"

#include <algorithm>
#include <array>

namespace importengine {

namespace {

// The versions the options screen offers; each reads its own and earlier ones.
bool knownVersion(int excelVersion)
{
    // A setting outside this list, such as 7, turns the version check off instead of failing.
    constexpr std::array versions{3, 4, 5, 8};
    return std::find(versions.begin(), versions.end(), excelVersion) != versions.end();
}

}  // namespace

WorkbookView bindWorkbook(const std::filesystem::path& dataPath, std::string_view workbook, const std::string& sheet,
                          int excelVersion, std::vector<int> shownColumns, const ReadWorkbook& read)
{
    const auto file = platform::findFile(dataPath, workbook);
    if (!file)
        throw platform::fileNotFound(dataPath, workbook);
    platform::WorkbookSheet found = read(*file, sheet);
    // Example: with excelVersion 5, a sheet that reports version 8 throws, while one that reports
    // 5 or lower binds.
    if (knownVersion(excelVersion) && found.version > excelVersion)
        throw platform::Error(platform::err::WrongSpreadsheetVersion,
                              std::string(workbook) + " is saved in a later version than Excel " +
                                  std::to_string(excelVersion) + ".0.");
    // Only the rows and the shown columns are moved into the view; the version the reader found is
    // not kept.
    return {std::move(found.rows), std::move(shownColumns)};
}

BindingBox bindingFailureBox(const platform::Error& error, std::string_view workbook, int excelVersion)
{
    const std::string title = "Error: " + std::to_string(error.number());
    if (error.number() == platform::err::WrongSpreadsheetVersion)
        return {"Import file is an incorrect format. Open the file '" + std::string(workbook) +
                    "' in Excel and save it as version " + std::to_string(excelVersion) + ".0",
                title};
    return {error.description(), title};
}

}  // namespace importengine
