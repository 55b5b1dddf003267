#pragma once
// Test fixtures shared by every test folder: a temporary data folder that is
// removed with everything in it at the end, raw file bytes in and out, and
// fresh databases made from the schema definitions.

#include "platform/database.h"
#include "schema/catalog.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    TempFolder();  // a new, empty folder under the system's temporary folder
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // The names in the folder (files and folders, not below), sorted.
    std::vector<std::string> names() const;

private:
    std::filesystem::path path_;
};

// The file's bytes exactly, with no line-end translation; a file that
// cannot be opened reads as empty, and writing replaces the file.
void writeBytes(const std::filesystem::path& file, std::string_view bytes);
std::string readBytes(const std::filesystem::path& file);

// A new database of that kind, with its tables and initial rows, as
// `folder`/`fileName`; returns its path.
std::filesystem::path createDatabase(const TempFolder& folder, schema::DatabaseKind kind, std::string_view fileName);
// The main database "wsdist.db" in the folder.
std::filesystem::path createMainDatabase(const TempFolder& folder);

// A new empty file at `file`, which opens as a database without tables, as
// the program's own builds make it; returns `file`. Throws when a file
// stands there.
std::filesystem::path emptyDatabaseFile(const std::filesystem::path& file);
// Such a database, open.
platform::Database newDatabase(const std::filesystem::path& file);

}  // namespace testsupport
