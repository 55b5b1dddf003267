#pragma once
// A SKU catalogue (skus.db) beside the item tests' main database, its rows
// added by field name as the catalogue's supplier delivers them.

#include "item_fixture.h"

#include "items/sku_catalogue.h"
#include "schema/create.h"

#include <vector>

namespace itemtests {

class SkuData : public ItemData {
public:
    explicit SkuData(std::vector<Fields> skus = {})
    {
        skusPath = folder.path() / "skus.db";
        schema::createDatabase(skusPath, schema::DatabaseKind::Skus, [&](platform::Database& skusDb) {
            for (const Fields& sku : skus)
                platform::insertRow(skusDb, "Inventory", sku);
        });
        shell::globals().skusDbPath = skusPath;
    }
    std::filesystem::path skusPath;
};

}  // namespace itemtests
