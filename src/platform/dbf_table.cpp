#include "platform/dbf_table.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text_compare.h"

#include <shapefil.h>

#include <memory>

namespace platform {

namespace {

std::string trimmed(const char* text)
{
    std::string s = text ? text : "";
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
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
    if (!fileExists(file))
        throw Error(err::FileNotFound);
    const std::unique_ptr<DBFInfo, void (*)(DBFHandle)> dbf(DBFOpen(pathToUtf8(file).c_str(), "rb"), DBFClose);
    if (!dbf)
        throw Error(err::WrongSpreadsheetVersion, pathToUtf8(file) + " is not a dBASE table.");
    DbfTable table;
    const int fieldCount = DBFGetFieldCount(dbf.get());
    for (int f = 0; f < fieldCount; ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(dbf.get(), f, name, &width, &decimals);
        table.fields.emplace_back(name);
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
