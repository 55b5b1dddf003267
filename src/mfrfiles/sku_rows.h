#pragma once
// The item rows of a weekly extract in the order they are added, found by
// their SKU number (a row type with a `sku` string member).

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mfrfiles {

template <class Row>
class SkuRows {
public:
    Row* find(const std::string& sku)
    {
        auto it = bySku_.find(sku);
        return it == bySku_.end() ? nullptr : &rows_[it->second];
    }
    void add(Row row)
    {
        bySku_.emplace(row.sku, rows_.size());
        rows_.push_back(std::move(row));
    }
    std::vector<Row>& rows() { return rows_; }
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t> bySku_;
};

}  // namespace mfrfiles
