/*
 * Reads what order entry needs when it opens: flags from marker files in the data folder, two
 * options from the Settings row, and the lookup sets with their tax rate map. readLookupSets fills
 * taxRates before it sets defaultTaxRate, because that default is looked up through taxRateOf.
 */
#include "orders/order_setup.h"

#include "platform/files.h"
#include "schema/customer_tables.h"

namespace orders {

namespace {

bool markerPresent(const std::filesystem::path& dataPath, const char* name)
{
    // A marker counts once findFile finds it; its contents are never read.
    return platform::findFile(dataPath, name).has_value();
}

}  // namespace

MarkerFlags readMarkers(const std::filesystem::path& dataPath)
{
    MarkerFlags f;
    f.refFlag = markerPresent(dataPath, kRefMarker);
    f.numFlag = markerPresent(dataPath, kNumMarker);
    f.altNumFlag = markerPresent(dataPath, kAltNumMarker);
    // alphaKeyLookup is always the opposite of altNumFlag.
    f.alphaKeyLookup = !f.altNumFlag;
    return f;
}

OrderEntrySettings readOrderEntrySettings(platform::Database& db)
{
    OrderEntrySettings s;
    const auto row = db.queryFirst("SELECT Pricing_Option, PickList_PageBreak FROM Settings");
    // Without a Settings row both options keep their defaults: an empty pricing option and
    // promotions not shown.
    if (!row)
        return s;
    s.pricingOption = (*row)["Pricing_Option"].textOr();
    const platform::Value& showPromo = (*row)["PickList_PageBreak"];
    // A Null PickList_PageBreak counts as false.
    s.showPromo = !showPromo.isNull() && showPromo.toBool();
    return s;
}

double LookupSets::taxRateOf(int taxCode) const
{
    // Code 0 gives 0 without searching the map.
    if (taxCode == 0)
        return 0;
    const auto it = taxRates.find(taxCode);
    return it == taxRates.end() ? 0 : it->second;
}

std::vector<platform::Row> readInputScreens(platform::Database& db)
{
    return db.query(
        "SELECT InputScreens.Screen_Number, InputScreens.Line_Number, InputScreens.Item_Number, "
        "Inventory.Description FROM InputScreens LEFT OUTER JOIN Inventory "
        "ON InputScreens.Item_Number = Inventory.Item_Number ORDER BY InputScreens.Screen_Number, "
        "InputScreens.Line_Number");
}

LookupSets readLookupSets(platform::Database& db)
{
    LookupSets l;
    l.invComponents = db.query("SELECT * FROM Inventory_Components ORDER BY Item_Number, Component_Number");
    l.qtyDiscounts = db.query("SELECT * FROM Inventory_QtyDiscounts ORDER BY Item_Number ASC, BreakQty DESC");
    l.openPromo = db.query("SELECT * FROM Inventory_OpenPromo");
    l.invPromo = db.query("SELECT * FROM Inventory_Promotion");
    for (const platform::Row& r : db.query(std::string("SELECT TaxCode, TaxRate FROM ") + schema::kTaxRates +
                                           " ORDER BY TaxCode")) {
        // TaxCode is read as an int32, and a Null TaxRate is stored as 0.0.
        const int code = r["TaxCode"].toInt32();
        // The first row of a code counts, as a find from the top would.
        l.taxRates.emplace(code, r["TaxRate"].isNull() ? 0.0 : r["TaxRate"].toDouble());
    }
    // This is looked up after the map is complete; with no code-1 row it is 0.
    l.defaultTaxRate = l.taxRateOf(1);
    l.subClass = db.query("SELECT * FROM Inventory_Subclass");
    // InputScreens is read through the same function used after its editor closes, so both reads
    // give the same columns in the same order.
    l.inputScreens = readInputScreens(db);
    return l;
}

}  // namespace orders
