#include "platform/dbf_table.h"

#include "platform/codec.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/text_compare.h"

#include <shapefil.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

namespace platform {

namespace {

// The table's text is in the code page of every file the system reads.
std::string trimmed(const char* text)
{
    std::string s = text ? cp1252ToUtf8(text) : std::string();
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A header that claims more records than the file holds would have every
// missing record read as blanks, up to four thousand million of them. The
// count is taken from the header's own bytes (a 32-bit count, the header's
// and a record's length after it), as the library keeps only 31 bits of it.
bool recordsFitFile(std::FILE* in)
{
    unsigned char header[12] = {};
    if (std::fseek(in, 0, SEEK_SET) != 0 || std::fread(header, 1, sizeof header, in) != sizeof header ||
        std::fseek(in, 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(in);
    if (size < 0)
        return false;
    const auto byte = [&](int i) { return static_cast<std::uintmax_t>(header[i]); };
    const std::uintmax_t records = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
    const std::uintmax_t headerLength = byte(8) | byte(9) << 8;
    const std::uintmax_t recordLength = byte(10) | byte(11) << 8;
    return recordLength != 0 && headerLength + records * recordLength <= static_cast<std::uintmax_t>(size);
}

// The library opens files by name (the table under its name with the
// extension .dbf or .DBF, and a code page file beside it). It is handed the
// table opened as every input file is (fileio::openForReading) instead, and
// opens nothing else: the table's text is Windows-1252 whatever a code page
// file says.
thread_local std::FILE* handedTable = nullptr;

SAFile openHandedTable(const char*, const char*)
{
    return reinterpret_cast<SAFile>(std::exchange(handedTable, nullptr));
}

}  // namespace

std::optional<std::size_t> DbfTable::column(const std::string& name) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (sameNameIgnoringCase(fields[i], name))
            return i;
    }
    return std::nullopt;
}

DbfTable readDbf(const std::filesystem::path& file)
{
    std::FILE* in = fileio::openForReading(file);
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openHandedTable;
    handedTable = in;
    const std::unique_ptr<DBFInfo, void (*)(DBFHandle)> dbf(DBFOpenLL(pathToUtf8(file).c_str(), "rb", &hooks),
                                                            DBFClose);
    if (handedTable)  // not taken: the library failed before it opened the table
        std::fclose(std::exchange(handedTable, nullptr));
    if (!dbf)
        throw Error(err::WrongSpreadsheetVersion, pathToUtf8(file) + " is not a dBASE table.");
    // The library reads each record from where it says it starts.
    if (!recordsFitFile(in))
        throw Error(err::WrongSpreadsheetVersion,
                    pathToUtf8(file) + " is damaged: its header names more records than the file holds.");
    DbfTable table;
    const int fieldCount = DBFGetFieldCount(dbf.get());
    for (int f = 0; f < fieldCount; ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(dbf.get(), f, name, &width, &decimals);
        table.fields.push_back(cp1252ToUtf8(name));
    }
    const int recordCount = DBFGetRecordCount(dbf.get());
    for (int r = 0; r < recordCount; ++r) {
        if (DBFIsRecordDeleted(dbf.get(), r))
            continue;
        std::vector<std::string> record;
        record.reserve(static_cast<std::size_t>(fieldCount));
        for (int f = 0; f < fieldCount; ++f)
            record.push_back(trimmed(DBFReadStringAttribute(dbf.get(), r, f)));
        table.records.push_back(std::move(record));
    }
    return table;
}

}  // namespace platform
