#include "platform/keyset.h"

#include <stdexcept>

namespace platform {

std::string keysAfter(const std::vector<std::string>& keys, const std::vector<Value>& last, Params& params)
{
    if (keys.empty() || keys.size() != last.size())
        throw std::logic_error("keysAfter: one value for each key");
    // Either an earlier key is greater, or the earlier keys are equal and
    // this one is greater: k1 > v1 OR (k1 IS v1 AND (k2 > v2 OR ...)).
    // Null sorts before every value, so "greater than Null" is "not Null".
    // The leading k1 >= v1 lets the engine start its index scan there.
    std::string lead;
    if (!last.front().isNull()) {
        lead = keys.front() + " >= ? AND ";
        params.push_back(last.front());
    }
    std::string sql, closing;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool isLast = i + 1 == keys.size();
        if (last[i].isNull())
            sql += keys[i] + " IS NOT NULL";
        else {
            sql += keys[i] + " > ?";
            params.push_back(last[i]);
        }
        if (isLast)
            break;
        sql += " OR (";
        if (last[i].isNull())
            sql += keys[i] + " IS NULL AND (";
        else {
            sql += keys[i] + " = ? AND (";
            params.push_back(last[i]);
        }
        closing += "))";
    }
    return "(" + lead + "(" + sql + closing + "))";
}

std::string keyColumns(const std::vector<std::string>& keys)
{
    std::string sql;
    for (std::size_t i = 0; i < keys.size(); ++i)
        sql += (i ? ", " : "") + keys[i];
    return sql;
}

std::string orderByKeys(const std::vector<std::string>& keys) { return " ORDER BY " + keyColumns(keys); }

}  // namespace platform
