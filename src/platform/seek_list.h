#pragma once
// A long read-only list (a pick list of items, customers, vendors) read only
// where it is looked at: it opens with the count of its rows, and a row is
// read with the rows around it when it is asked for, each stretch found by a
// seek on the list's order after the row before it. Opening and looking
// cost the same whatever the length of the list.
//
// The list is what the database held when each stretch was read: rows
// another workstation adds or deletes meanwhile may show up or leave a gap
// until the list is opened again.

#include "platform/database.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The rows of a pick list, in its order.
class ListRows {
public:
    virtual ~ListRows() = default;
    virtual std::size_t count() const = 0;
    // The row at `position` (from 0); nothing past the rows there are.
    // Valid until the next call.
    virtual const Row* at(std::size_t position) = 0;
    // The position of the first row whose first order key is not less than
    // `key`, texts compared as the database sorts them; nothing when every
    // row sorts before it.
    virtual std::optional<std::size_t> firstAtOrAfter(const Value& key) = 0;
};

// A short list already read (the rows of a search), ordered by `orderField`.
class HeldRows : public ListRows {
public:
    HeldRows(std::vector<Row> rows, std::string orderField)
        : rows_(std::move(rows)), orderField_(std::move(orderField)) {}
    std::size_t count() const override { return rows_.size(); }
    const Row* at(std::size_t position) override { return position < rows_.size() ? &rows_[position] : nullptr; }
    std::optional<std::size_t> firstAtOrAfter(const Value& key) override;

private:
    std::vector<Row> rows_;
    std::string orderField_;
};

struct ListQuery {
    std::string columns;  // "Item_Number, Description": the columns a row holds
    std::string from;     // a table, or tables joined
    // Where the rows are counted when the joins of `from` neither add nor
    // drop a row (a left join on a unique key): counting then skips the
    // joins. Empty: in `from`.
    std::string countFrom;
    std::string where;    // optional condition of our own, ? for each value
    Params params;        // its values
    // The list's order: column expressions, ascending, the last one unique
    // to a row (e.g. {"Inventory.Description", "Inventory.rowid"}).
    std::vector<std::string> order;
};

class SeekList : public ListRows {
public:
    // `stretch`: the rows read at a time (a screenful).
    SeekList(Database& db, ListQuery query, std::size_t stretch = 40);

    std::size_t count() const override { return count_; }
    const Row* at(std::size_t position) override;
    std::optional<std::size_t> firstAtOrAfter(const Value& key) override;
    // The position of the row `condition` (over the list's tables, ? for
    // its values) names; nothing when there is no such row.
    std::optional<std::size_t> positionOf(const std::string& condition, const Params& params);

private:
    std::string whereWith(const std::string& condition, Params& params) const;
    std::vector<Row> read(const std::string& condition, Params params, std::size_t rows);
    std::size_t countWhere(const std::string& condition, Params params) const;
    // The rows that sort before a row with these values of the order's
    // first keys.
    std::size_t countBefore(const std::vector<Value>& keys) const;
    // The order's values in the row at `position`; nothing past the end.
    std::optional<std::vector<Value>> keysAt(std::size_t position);

    Database& db_;
    ListQuery query_;
    std::size_t stretch_;
    std::size_t count_ = 0;
    std::size_t keyAt_ = 0;  // where a row's order keys begin
    // Stretches read, by the position of their first row.
    std::map<std::size_t, std::vector<Row>> read_;
};

}  // namespace platform
