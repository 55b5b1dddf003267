#include "platform/workbook.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text_compare.h"
#include "platform/value.h"

#include <freexl.h>


namespace platform {

namespace {

std::string cellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numbers::toText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? cell.value.text_value : "";
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
        const std::string text = cell.value.text_value ? cell.value.text_value : "";
        const auto d = dates::parse(text);
        return d ? dates::toText(*d) : text;
    }
    default:
        return {};
    }
}

class Handle {
public:
    explicit Handle(const std::filesystem::path& file)
    {
        if (freexl_open(pathToUtf8(file).c_str(), &handle_) != FREEXL_OK || !handle_)
            throw Error(err::WrongSpreadsheetVersion, pathToUtf8(file) + " is not a workbook this system can read.");
    }
    ~Handle()
    {
        if (handle_)
            freexl_close(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

}  // namespace

SheetRows readSheet(const std::filesystem::path& workbook, const std::string& sheetName)
{
    if (!fileExists(workbook))
        throw Error(err::FileNotFound);
    const Handle xls(workbook);
    unsigned int sheets = 0;
    freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short s = 0; s < sheets; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.get(), s, &name) != FREEXL_OK || !name ||
            !sameNameIgnoringCase(name, sheetName))
            continue;
        freexl_select_active_worksheet(xls.get(), s);
        unsigned int rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(xls.get(), &rows, &columns);
        SheetRows out(rows, std::vector<std::string>(columns));
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(xls.get(), r, c, &cell) == FREEXL_OK)
                    out[r][c] = cellText(cell);
            }
        }
        return out;
    }
    throw Error(err::ObjectNotFound, "'" + sheetName + "' is not a sheet of " + pathToUtf8(workbook) + ".");
}

std::size_t headingColumn(const SheetRows& rows, const std::string& heading, const std::string& sheetName)
{
    for (std::size_t c = 0; !rows.empty() && c < rows[0].size(); ++c) {
        if (sameNameIgnoringCase(rows[0][c], heading))
            return c;
    }
    throw Error(err::ItemNotFound, "The sheet " + sheetName + " has no column " + heading + ".");
}

}  // namespace platform
