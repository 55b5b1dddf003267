#include "import/fullupdate/staging_db.h"

#include "platform/database.h"
#include "schema/create.h"

namespace fullupdate {

void ensureStagingDatabase(const std::filesystem::path& file)
{
    if (!platform::holdsTables(file)) {
        schema::createDatabase(file, schema::DatabaseKind::Staging);
        return;
    }
    platform::Database db(file);
    for (const auto& table : schema::catalog().tables(schema::DatabaseKind::Staging))
        if (!schema::tableExists(db, table.name))
            schema::createTable(db, table);
}

void clearStaged(platform::Database& staging, std::string_view table)
{
    staging.exec(std::string("DELETE FROM ") + std::string(table == kStagedSales ? kStagedSales : kStagedStock));
}

}  // namespace fullupdate
