#include "platform/workbook.h"

#include "platform/child_process.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/text_compare.h"
#include "platform/value.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

namespace platform {

namespace {

constexpr const char* kReaderName = "wssheetread";
// The reader's exit status for a missing sheet; any other but 0 is a file it
// cannot read.
constexpr int kNoSheet = 3;
// The most a sheet of an .xls workbook holds.
constexpr std::size_t kMostRows = 65536;
constexpr std::size_t kMostColumns = 256;

[[noreturn]] void unreadable(const std::filesystem::path& file)
{
    throw Error(err::WrongSpreadsheetVersion, pathToUtf8(file) + " is not a workbook this system can read.");
}

// The reader's output, taken apart with every length checked: what does not
// parse is no workbook.
class Output {
public:
    explicit Output(std::string_view bytes) : rest_(bytes) {}

    bool number(std::size_t& n, char end)
    {
        const auto [ptr, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), n);
        if (ec != std::errc() || ptr == rest_.data() + rest_.size() || *ptr != end)
            return false;
        rest_.remove_prefix(static_cast<std::size_t>(ptr - rest_.data()) + 1);
        return true;
    }
    bool cell(std::string& text)
    {
        if (rest_.empty())
            return false;
        const char type = rest_.front();
        rest_.remove_prefix(1);
        if (type == 'E')
            return true;
        std::size_t length = 0;
        if (!number(length, ':') || length > rest_.size())
            return false;
        const std::string_view value = rest_.substr(0, length);
        rest_.remove_prefix(length);
        switch (type) {
        case 'I':
        case 'T':
            text = std::string(value);
            return true;
        case 'N': {
            double d = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), d);
            if (ec != std::errc() || ptr != value.data() + value.size())
                return false;
            text = numbers::toText(d);
            return true;
        }
        case 'D': {
            const auto d = dates::parse(std::string(value));
            text = d ? dates::toText(*d) : std::string(value);
            return true;
        }
        default:
            return false;
        }
    }
    std::size_t left() const { return rest_.size(); }

private:
    std::string_view rest_;
};

}  // namespace

WorkbookSheet parseReaderOutput(const std::string& bytes, const std::filesystem::path& file)
{
    Output out(bytes);
    std::size_t version = 0, rows = 0, columns = 0;
    if (!out.number(version, ' ') || !out.number(rows, ' ') || !out.number(columns, '\n'))
        unreadable(file);
    // A sheet holds at most 65,536 rows of 256 columns, and every cell takes
    // at least one byte of the output: sizes that cannot be right allocate
    // nothing.
    if (rows > kMostRows || columns > kMostColumns || (columns != 0 && rows > out.left() / columns))
        unreadable(file);
    WorkbookSheet sheet{static_cast<int>(version), SheetRows(rows, std::vector<std::string>(columns))};
    for (auto& row : sheet.rows) {
        for (auto& cell : row) {
            if (!out.cell(cell))
                unreadable(file);
        }
    }
    if (out.left() != 0)
        unreadable(file);
    return sheet;
}

std::filesystem::path sheetReaderProgram()
{
    // Only ever the program's own folder: when it cannot be told, there is no
    // reader (never one found in the current folder).
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !self.has_parent_path())
        return {};
    return self.parent_path() / kReaderName;
}

WorkbookSheet readWorkbookSheet(const std::filesystem::path& workbook, const std::string& sheetName)
{
    // Opened here as every input file is (fileio::openForReading: a regular
    // file only, and through a link only where its maker could read it) and
    // handed to the reader as its standard input, which it opens again
    // through the descriptor: it reads what was opened here, never the name.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(fileio::openForReading(workbook), std::fclose);
    const std::filesystem::path reader = sheetReaderProgram();
    const ChildResult run = runChild(reader, {"/proc/self/fd/0", sheetName}, {}, fileno(opened.get()));
    if (run.end == ChildResult::End::NotStarted)
        throw Error(err::WorkbookReaderMissing,
                    "The program's workbook reader is missing: " +
                        (reader.empty() ? std::string(kReaderName) : pathToUtf8(reader)) +
                        " could not be started. Workbooks can be read once it is installed beside the program.");
    if (run.exited(kNoSheet))
        throw Error(err::ObjectNotFound, "'" + sheetName + "' is not a sheet of " + pathToUtf8(workbook) + ".");
    if (!run.exited(0))
        unreadable(workbook);
    return parseReaderOutput(run.output, workbook);
}

SheetRows readSheet(const std::filesystem::path& workbook, const std::string& sheetName)
{
    return readWorkbookSheet(workbook, sheetName).rows;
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
