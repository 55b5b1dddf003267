#pragma once
// A dBASE table read whole: the field names and every record that is not
// marked deleted, each value as the table's text (blanks trimmed), read in
// the system's file code page. A numeric field is its text as stored, with
// its decimal point, for platform::numbers to read: the library's own number
// conversions follow the C library's locale and are not used. Error 53 when
// the file is missing; a file that is no dBASE table, or whose header names
// more records than the file holds, is error 3274 with a description that
// says so.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DbfTable {
    std::vector<std::string> fields;  // names as stored, upper case in practice
    std::vector<std::vector<std::string>> records;

    // The column of a field by name, case ignored.
    std::optional<std::size_t> column(const std::string& name) const;
};

DbfTable readDbf(const std::filesystem::path& file);

}  // namespace platform
