#include "stock/tracking_purge.h"

#include "platform/work_cache.h"

namespace stock {

namespace dates = platform::dates;

int purgeTracking(platform::Database& db, platform::Date first, platform::Date last)
{
    if (first > last)
        return 0;
    // Before the day after the last, rather than on or before the last: a
    // row stamped with a time on the last day belongs to that day too.
    // A year is millions of rows out of three indexes: with the default
    // cache their pages are read again and again.
    const platform::WorkCache cache(db);
    platform::Transaction tx(db);
    const int deleted = db.exec("DELETE FROM Item_Tracking WHERE Invoice_Date >= ? AND Invoice_Date < ?",
                                {platform::Value(first), platform::Value(dates::addDays(last, 1))});
    tx.commit();
    return deleted;
}

std::optional<platform::Date> typedDate(std::string_view text)
{
    if (!dates::isDate(text))
        return std::nullopt;
    if (auto d = dates::parse(text))
        return d->date;
    return std::nullopt;
}

}  // namespace stock
