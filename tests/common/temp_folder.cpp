#include "common/temp_folder.h"

#include "schema/create.h"

#include <random>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder()
{
    std::random_device random;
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
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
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

}  // namespace testsupport
