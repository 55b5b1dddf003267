#pragma once
// Test fixtures shared by every test folder: a temporary data folder that is
// removed with everything in it at the end, and fresh databases made from
// the schema definitions.

#include "schema/catalog.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempFolder {
public:
    TempFolder();  // a new, empty folder under the system's temporary folder
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

private:
    std::filesystem::path path_;
};

// A new database of that kind, with its tables and initial rows, as
// `folder`/`fileName`; returns its path.
std::filesystem::path createDatabase(const TempFolder& folder, schema::DatabaseKind kind, std::string_view fileName);
// The main database "wsdist.db" in the folder.
std::filesystem::path createMainDatabase(const TempFolder& folder);

}  // namespace testsupport
