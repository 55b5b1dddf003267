#pragma once
// Reading fields of stored rows where an empty (Null) field counts as
// nothing: 0, no, "" or a given default.

#include "platform/database.h"

#include <string>
#include <string_view>

namespace orders {

inline bool missing(const platform::Value& v) { return v.isNull() || v.isEmpty(); }

inline double numberOr(const platform::Row& r, std::string_view field, double ifMissing)
{
    const platform::Value& v = r[field];
    return missing(v) ? ifMissing : v.toDouble();
}
inline double numberOf(const platform::Row& r, std::string_view field) { return numberOr(r, field, 0); }

inline platform::Currency moneyOf(const platform::Row& r, std::string_view field)
{
    const platform::Value& v = r[field];
    return missing(v) ? platform::Currency{} : v.toCurrency();
}

inline bool flagOf(const platform::Row& r, std::string_view field)
{
    const platform::Value& v = r[field];
    return !missing(v) && v.toBool();
}

inline std::string textOf(const platform::Row& r, std::string_view field) { return r[field].textOr(); }

}  // namespace orders
