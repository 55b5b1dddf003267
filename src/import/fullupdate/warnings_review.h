#pragma once
// The warnings review of the staged import: the staged lines whose item or
// customer was not found, with the items on the do-not-warn list left out
// unless the user asks for them. Dismissing changes only what is listed and
// reported; such lines are never posted.

#include "import/fullupdate/do_not_warn.h"

#include <string>
#include <vector>

namespace platform {
class Database;
}

namespace fullupdate {

// loadList: the QB_Import rows without an item ("Description | Item_Name"),
// then the QB_Inventory rows ("*Description | Item_Name"), each by item
// text; every row's itemDismissed is set to whether its item text is on
// the list (one transaction), and the dismissed rows are listed only when
// `includeDismissed`. The key of each entry is its item text.
std::vector<KeyEntry> loadItemWarnings(platform::Database& staging, platform::Database& main,
                                       bool includeDismissed);

// loadListC: each customer text of the rows without a customer, once, by
// text.
std::vector<std::string> loadCustomerWarnings(platform::Database& staging);

// The closing warning for the customers not found; empty for none.
std::string customersNotFoundText(std::size_t count);

}  // namespace fullupdate
