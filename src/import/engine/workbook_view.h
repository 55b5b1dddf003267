#pragma once
// The weekly workbook an import screen binds to its grid: when it opens with
// Data Import Type 2 or 6, and when the Tessup stock run starts. The sheet is
// read from the data folder and checked against the Excel version the
// settings name (excelVersion), so a workbook saved in a later version is
// reported before anything runs.

#include "platform/error.h"
#include "platform/workbook.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace importengine {

struct WorkbookView {
    platform::SheetRows rows;       // the first row holds the headings
    std::vector<int> shownColumns;  // from 0; empty: every column
};

using ReadWorkbook =
    std::function<platform::WorkbookSheet(const std::filesystem::path&, const std::string& sheet)>;

// Error 53, naming it, when the data folder holds no such workbook (its
// name's case ignored); 3274 when it is no workbook this system reads, or
// is saved in a later version than `excelVersion` (3, 4, 5 or 8; another
// value checks no version); 3078 when it has no such sheet.
WorkbookView bindWorkbook(const std::filesystem::path& dataPath, std::string_view workbook, const std::string& sheet,
                          int excelVersion, std::vector<int> shownColumns = {},
                          const ReadWorkbook& read = platform::readWorkbookSheet);

// The box of a binding that failed: a workbook of another version (3274)
// asks for it to be saved in the version set; any other error shows its
// description. Titled "Error: " and the number.
struct BindingBox {
    std::string text, title;
};
BindingBox bindingFailureBox(const platform::Error& error, std::string_view workbook, int excelVersion);

}  // namespace importengine
