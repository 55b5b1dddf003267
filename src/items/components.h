#pragma once
// The components of a code-3 item (a shipper or another assortment): which
// items it holds, how many of each, and which count in its price. A pair of
// item and component is listed once, and an item is never its own
// component. Each change of the list is one transaction.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Database;
}

namespace items {

// The item's component rows, each with the component item's description
// (empty when that item has left the catalogue); updatable through the
// component rows (their rowid as _rowid_). One parameter: the item.
std::string componentListSql();

// Every item but `item`, for picking components, by sort number or by
// description. One parameter: the item.
std::string componentCandidatesSql(bool alphabetically);

// Adds each of `numbers` to the item's components with quantity 1, in
// order, in one transaction; a number already listed (or listed twice in
// `numbers`) and the item itself are passed over without a word. Returns
// how many rows were added.
int addComponents(platform::Database& db, std::int32_t item, const std::vector<std::int32_t>& numbers);

// Removes the item's component rows of `numbers`, in one transaction;
// returns how many went.
int deleteComponents(platform::Database& db, std::int32_t item, const std::vector<std::int32_t>& numbers);

// The sum of Quantity over the item's component rows (0 without any).
double componentQuantityTotal(platform::Database& db, std::int32_t item);

inline constexpr const char* kZeroComponentsText = "Total component quantity = zero.";
inline constexpr const char* kZeroComponentsTitle = "Component Warning";

}  // namespace items
