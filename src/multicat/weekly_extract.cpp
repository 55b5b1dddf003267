#include "multicat/weekly_extract.h"

namespace multicat {

mfrfiles::ExtractRequest extractRequest(const ExtractOptions& o)
{
    using mfrfiles::PlainDescriptions;
    using mfrfiles::UpcRule;
    const FileVariant& variant = *o.variant;
    mfrfiles::ExtractRequest request;
    if (variant.combinedSelection)
        request.programmes = {"QV", "US", "OT"};
    else
        request.programmes = {std::string(variant.programmeCode)};
    request.startDate = o.startDate;
    request.endDate = o.endDate;
    request.unconvertedUnits = o.unconvertedUnits;

    mfrfiles::ExtractRules& rules = request.rules;
    // The MULTICAT files' rule: only promotions of components (code 3) are
    // reported through them, a shipper as itself.
    rules.componentLines =
        o.shipperFlag ? mfrfiles::ComponentLines::PromotionsAndShippers : mfrfiles::ComponentLines::None;
    rules.packUnits = variant.packUnits;  // the other-tobacco file's rule
    rules.shippersInStockAsThemselves = variant.shipperInStockAsItself;
    // The MULTICAT files' rule: an item in stock whose reference UPC is no
    // number reports 0.
    rules.stockedUpc = UpcRule::NumericOrZero;
    rules.soldUpc = variant.soldUpcNumericOnly ? UpcRule::NumericOrUpc : UpcRule::AsIs;
    // altNumFlag keeps a shipper on its plain description, and every row in
    // a file whose rule it is (altNumForAll).
    rules.plainDescriptions = !o.altNumFlag          ? PlainDescriptions::None
                              : variant.altNumForAll ? PlainDescriptions::All
                                                     : PlainDescriptions::Shippers;
    // The MULTICAT files' rule: a SKU that only sold takes its line whose
    // promotion text comes first.
    rules.soldKeyLine = mfrfiles::KeyLineChoice::LowestPromotion;
    return request;
}

mfrfiles::SalesQuery weekSalesQuery(const ExtractOptions& o)
{
    return mfrfiles::weekSalesQuery(extractRequest(o));
}

std::int64_t extractSales(platform::Database& db, const ExtractOptions& o, platform::Progress& progress)
{
    return mfrfiles::extractSalesLines(db, extractRequest(o), progress);
}

std::int64_t buildItemRows(platform::Database& db, const ExtractOptions& o, platform::Progress& progress)
{
    return mfrfiles::buildUnitRows(db, extractRequest(o), progress);
}

}  // namespace multicat
