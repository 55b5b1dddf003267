#include "platform/seek_list.h"

#include "platform/keyset.h"
#include "platform/text_compare.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// The row's order keys are selected after its own columns, under names of
// their own.
std::string keyName(std::size_t i) { return "_key" + std::to_string(i); }

}  // namespace

std::optional<std::size_t> HeldRows::firstAtOrAfter(const Value& key)
{
    const std::string typed = key.textOr();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (compareNoCase(rows_[i][orderField_].textOr(), typed) >= 0)
            return i;
    return std::nullopt;
}

SeekList::SeekList(Database& db, ListQuery query, std::size_t stretch)
    : db_(db), query_(std::move(query)), stretch_(std::max<std::size_t>(stretch, 1))
{
    count_ = countWhere({}, {});
}

std::string SeekList::whereWith(const std::string& condition, Params& params) const
{
    Params all = query_.params;
    std::string sql;
    if (!query_.where.empty())
        sql = "(" + query_.where + ")";
    if (!condition.empty()) {
        sql += (sql.empty() ? "" : " AND ") + condition;
        all.insert(all.end(), params.begin(), params.end());
    }
    params = std::move(all);
    return sql.empty() ? std::string() : " WHERE " + sql;
}

std::size_t SeekList::countWhere(const std::string& condition, Params params) const
{
    const std::string where = whereWith(condition, params);
    const std::string& from = query_.countFrom.empty() ? query_.from : query_.countFrom;
    return static_cast<std::size_t>(db_.scalar("SELECT COUNT(*) FROM " + from + where, params).asLong());
}

std::vector<Row> SeekList::read(const std::string& condition, Params params, std::size_t rows)
{
    std::string sql = "SELECT " + query_.columns;
    for (std::size_t i = 0; i < query_.order.size(); ++i)
        sql += ", " + query_.order[i] + " AS " + keyName(i);
    sql += " FROM " + query_.from + whereWith(condition, params) + orderByKeys(query_.order) + " LIMIT " +
           std::to_string(rows);
    std::vector<Row> out = db_.query(sql, params);
    if (!out.empty())
        keyAt_ = out.front().size() - query_.order.size();
    return out;
}

const Row* SeekList::at(std::size_t position)
{
    if (position >= count_)
        return nullptr;
    // A stretch that holds the row, or ends just before it.
    auto next = read_.upper_bound(position);
    if (next != read_.begin()) {
        auto held = std::prev(next);
        std::vector<Row>& rows = held->second;
        const std::size_t end = held->first + rows.size();
        if (position < end)
            return &rows[position - held->first];
        if (position == end && !rows.empty()) {
            // Read on after its last row, up to the next stretch.
            std::size_t want = stretch_;
            if (next != read_.end())
                want = std::min(want, next->first - end);
            const Row& last = rows.back();
            std::vector<Value> keys(last.values().begin() + static_cast<long>(keyAt_), last.values().end());
            Params p;
            const std::string after = keysAfter(query_.order, keys, p);
            std::vector<Row> more = read(after, std::move(p), want);
            if (more.empty())
                return nullptr;
            rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
            return &rows[position - held->first];
        }
    }
    // Far from anything read: after the row before it, found by its place
    // on the order's index. Just above a stretch read (scrolling up), the
    // stretch that ends where that one begins.
    std::size_t start = position, rows = stretch_;
    if (next != read_.end() && next->first - position < stretch_) {
        start = next->first >= stretch_ ? next->first - stretch_ : 0;
        rows = next->first - start;
    }
    std::vector<Row> stretch;
    if (start == 0)
        stretch = read({}, {}, rows);
    else if (const auto before = keysAt(start - 1)) {
        Params p;
        const std::string after = keysAfter(query_.order, *before, p);
        stretch = read(after, std::move(p), rows);
    }
    if (position - start >= stretch.size())
        return nullptr;
    auto placed = read_.insert_or_assign(start, std::move(stretch)).first;
    return &placed->second[position - start];
}

std::optional<std::vector<Value>> SeekList::keysAt(std::size_t position)
{
    // Counted on the first key's index alone (in the counting table when
    // the list has one), then among the rows that share that key.
    const std::string& first = query_.order.front();
    const std::string& from = query_.countFrom.empty() ? query_.from : query_.countFrom;
    Params params;
    std::string where = whereWith({}, params);
    const auto firstKey = db_.queryFirst("SELECT " + first + " FROM " + from + where + " ORDER BY " + first +
                                             " LIMIT 1 OFFSET " + std::to_string(position),
                                         params);
    if (!firstKey)
        return std::nullopt;
    const Value key = firstKey->at(0);
    const std::size_t before = countBefore({key});
    if (before > position)
        return std::nullopt;  // the list changed between the two reads
    Params tie;
    if (!key.isNull())
        tie.push_back(key);
    where = whereWith(key.isNull() ? first + " IS NULL" : first + " = ?", tie);
    const std::string sql = "SELECT " + keyColumns(query_.order) + " FROM " + from + where +
                            orderByKeys(query_.order) + " LIMIT 1 OFFSET " + std::to_string(position - before);
    const auto row = db_.queryFirst(sql, tie);
    if (!row)
        return std::nullopt;
    return row->values();
}

std::optional<std::size_t> SeekList::firstAtOrAfter(const Value& key)
{
    // Every row, a missing key included, is at or after an empty text.
    if (key.kind() == Value::Kind::Text && key.asText().empty())
        return count_ ? std::optional<std::size_t>(0) : std::nullopt;
    const std::size_t before = countBefore({key});
    if (before >= count_)
        return std::nullopt;
    if (!read_.count(before)) {
        std::vector<Row> rows = read(query_.order.front() + " >= ?", {key}, stretch_);
        if (rows.empty())
            return std::nullopt;
        read_.emplace(before, std::move(rows));
    }
    return before;
}

std::optional<std::size_t> SeekList::positionOf(const std::string& condition, const Params& params)
{
    std::vector<Row> rows = read("(" + condition + ")", params, 1);
    if (rows.empty())
        return std::nullopt;
    std::vector<Value> keys(rows.front().values().begin() + static_cast<long>(keyAt_), rows.front().values().end());
    const std::size_t before = countBefore(keys);
    if (before >= count_)
        return std::nullopt;
    // The row and the rows after it, for the screen that shows it.
    Params p;
    const std::string after = keysAfter(query_.order, keys, p);
    std::vector<Row> more = read(after, std::move(p), stretch_ - 1);
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    read_.insert_or_assign(before, std::move(rows));
    return before;
}

std::size_t SeekList::countBefore(const std::vector<Value>& keys) const
{
    // Rows whose first key is less, then those equal in it whose second is
    // less, and so on; Null (less than every value) counted apart. Each
    // count is one range of the order's index, so the rows' other fields
    // are read only for the rows that tie.
    std::size_t before = 0;
    std::string equal;
    Params equalParams;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = query_.order[i];
        const std::string prefix = equal.empty() ? std::string() : equal + " AND ";
        if (keys[i].isNull()) {
            equal = prefix + key + " IS NULL";
            continue;
        }
        Params less = equalParams;
        less.push_back(keys[i]);
        before += countWhere(prefix + key + " < ?", less);
        before += countWhere(prefix + key + " IS NULL", equalParams);
        equal = prefix + key + " = ?";
        equalParams.push_back(keys[i]);
    }
    return before;
}

}  // namespace platform
