#pragma once
// One sheet of a spreadsheet workbook (.xls) read whole, each cell as the
// text a message shows for it: a number in its shortest decimal form, a
// date as the system's short date, an empty cell as "". The sheet is found
// by name, case ignored. Error 53 when the workbook is missing, 75 when it
// is refused as every input file that is not a regular file (or is reached
// through another user's link its maker could not follow to it) is
// (fileio::openForReading), 3274 when it is no
// workbook this system reads, 3078 when it has no such sheet, 3170 when the
// reader program is missing.
//
// The workbook is read by the small program wssheetread in a process of its
// own, with limits on its time and memory: a damaged workbook can stop that
// process, never this one. Whatever ends it early is error 3274.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

using SheetRows = std::vector<std::vector<std::string>>;

SheetRows readSheet(const std::filesystem::path& workbook, const std::string& sheetName);

// The sheet with the spreadsheet version its workbook is saved in (2, 3, 4,
// 5 or 8: the Excel version that wrote it, 8 for Excel 97 and later).
struct WorkbookSheet {
    int version = 0;
    SheetRows rows;
};
WorkbookSheet readWorkbookSheet(const std::filesystem::path& workbook, const std::string& sheetName);

// The column (from 0) whose heading in the first row is `heading`, case
// ignored; error 3265 naming the sheet when there is none.
std::size_t headingColumn(const SheetRows& rows, const std::string& heading, const std::string& sheetName);

// The reader program: beside the running program. When it cannot be
// started, reading a workbook is error 3170, which says that the program's
// reader is missing (the workbook itself may be good).
std::filesystem::path sheetReaderProgram();

// The reader's output taken apart (see sheet_reader/main.cpp): error 3274
// for anything that does not parse, and for sizes no sheet can have.
WorkbookSheet parseReaderOutput(const std::string& bytes, const std::filesystem::path& workbook);

}  // namespace platform
