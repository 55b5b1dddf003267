/*
 * Makes a test's data folder and its file helpers. A TempFolder takes a random free name under the
 * system temporary folder and removes the whole tree when it is destroyed. The database helpers
 * make files inside it, either through schema::createDatabase or as empty files that
 * platform::Database opens.
 */
#include "common/temp_folder.h"

#include "schema/create.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder()
{
    std::random_device random;
    // create_directory returns false when the name already exists, so a clash only tries another
    // random number; the constructor throws after 100 clashes.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("wsdist_test_" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be created");
}

TempFolder::~TempFolder()
{
    // The error_code form keeps the destructor from throwing when the tree is already gone or
    // cannot be fully removed.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::names() const
{
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path createDatabase(const TempFolder& folder, schema::DatabaseKind kind, std::string_view fileName)
{
    auto file = folder / fileName;
    schema::createDatabase(file, kind);
    return file;
}

std::filesystem::path createMainDatabase(const TempFolder& folder)
{
    return createDatabase(folder, schema::DatabaseKind::Main, "wsdist.db");
}

std::filesystem::path emptyDatabaseFile(const std::filesystem::path& file)
{
    // The x flag makes fopen fail when anything already stands at the path, so an existing file is
    // not truncated.
    std::FILE* f = std::fopen(file.c_str(), "wbx");
    if (!f)
        throw std::runtime_error(file.string() + " cannot be made afresh");
    std::fclose(f);
    return file;
}

platform::Database newDatabase(const std::filesystem::path& file)
{
    return platform::Database(emptyDatabaseFile(file));
}

}  // namespace testsupport
