// wssheetread: reads one sheet of an .xls workbook and writes its cells to
// standard output. The program runs it as a process of its own, with time
// and memory limits (platform/workbook.cpp): the spreadsheet library trusts
// the offsets a workbook gives, and a damaged workbook must be able to harm
// nothing but this process.
//
//   wssheetread <workbook> <sheet>   (the sheet's name compared with case ignored)
//
// The program opens the workbook itself and hands it over as standard
// input, named /proc/self/fd/0.
//
// Output: "<version> <rows> <columns>\n" (the spreadsheet version the
// workbook is saved in: 2, 3, 4, 5 or 8), then every cell row by row: a
// letter, and for a value its length in bytes, ':' and the bytes. E empty,
// I whole number, N number (17 significant digits), T text or time of day,
// D date or date and time (YYYY-MM-DD[ HH:MM:SS]).
// Exit status: 0 read, 2 no workbook this reader can read, 3 no such sheet.

#include "platform/text_compare.h"

#include <freexl.h>

#include <charconv>
#include <cstdio>
#include <string>

namespace {

constexpr int kNoWorkbook = 2;
constexpr int kNoSheet = 3;

void put(std::string& out, char type, const std::string& value)
{
    out += type;
    out += std::to_string(value.size());
    out += ':';
    out += value;
}

void putCell(std::string& out, const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        put(out, 'I', std::to_string(cell.value.int_value));
        return;
    case FREEXL_CELL_DOUBLE: {
        // As the C locale's "%.17g" writes it, whatever the user's locale.
        char text[40];
        const auto written = std::to_chars(text, text + sizeof text, cell.value.double_value,
                                           std::chars_format::general, 17);
        put(out, 'N', std::string(text, written.ptr));
        return;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        put(out, 'T', cell.value.text_value ? cell.value.text_value : "");
        return;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        put(out, 'D', cell.value.text_value ? cell.value.text_value : "");
        return;
    default:
        out += 'E';
    }
}

bool writeAll(const std::string& bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

int readSheet(const void* xls, unsigned int version, const char* sheetName)
{
    unsigned int sheets = 0;
    freexl_get_info(xls, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short s = 0; s < sheets; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls, s, &name) != FREEXL_OK || !name ||
            !platform::sameNameIgnoringCase(name, sheetName))
            continue;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(xls, s) != FREEXL_OK ||
            freexl_worksheet_dimensions(xls, &rows, &columns) != FREEXL_OK)
            return kNoWorkbook;
        std::string out = std::to_string(version) + " " + std::to_string(rows) + " " + std::to_string(columns) + "\n";
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(xls, r, c, &cell) == FREEXL_OK)
                    putCell(out, cell);
                else
                    out += 'E';
            }
        }
        return writeAll(out) ? 0 : 1;
    }
    return kNoSheet;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: wssheetread <workbook> <sheet>\n", stderr);
        return 1;
    }
    const void* xls = nullptr;
    if (freexl_open(argv[1], &xls) != FREEXL_OK || !xls)
        return kNoWorkbook;
    unsigned int version = 0;
    int status = 0;
    if (freexl_get_info(xls, FREEXL_BIFF_VERSION, &version) != FREEXL_OK)
        status = kNoWorkbook;
    else
        status = readSheet(xls, version, argv[2]);
    freexl_close(xls);
    return status;
}
