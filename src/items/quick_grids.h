#pragma once
// The quick maintenance grids of the items: the checks of a changed cell
// (Q_InvMaint, Q_InvMaintMSA), the MULTICAT grid's list and bulk update,
// and the delete of the items selected in the quick item grid.

#include "platform/criteria.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/messages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace items {

// What becomes of a changed cell: kept as typed, given back its old value,
// or replaced by a cut text; with a message shown first when there is one.
struct CellVerdict {
    enum class Action { Keep, Revert, Replace };
    Action action = Action::Keep;
    std::string replacement;
    std::optional<platform::MessageRequest> message;
};

// Q_InvMaint: a UPC other items hold warns (the value stays), a pack of
// more than 4 characters and an item class that is not 1 to 999 are
// refused.
CellVerdict checkItemGridCell(platform::Database& db, std::string_view field, std::string_view typed);

// Q_InvMaintMSA: descriptions longer than their fields are cut after a
// message.
CellVerdict checkMulticatGridCell(std::string_view field, std::string_view typed);
// A row the table refused after a cell edit.
platform::MessageRequest multicatRowRefused();

// --- the MULTICAT grid's list -------------------------------------------------

// The ranges the list is held to (set when the screen opens) and the three
// filter boxes, each a prefix of its field; "*" and "?" in a box stand for
// any characters and any one character, everything else is taken as typed.
struct MulticatFilter {
    std::int32_t class1 = 1, class2 = 999;
    std::int32_t cat1 = 1, cat2 = 12;
    std::string description, project, msaCode;
};
enum class MulticatSort { Alpha, Number, Project, MsaCode };
platform::Criteria multicatCriteria(const MulticatFilter& filter);
// The fields the list is ordered by.
std::vector<std::string> multicatOrder(MulticatSort sort);

// --- the bulk update ---------------------------------------------------------

// The project list of the bulk update; "None" first.
inline constexpr const char* kProjectChoices[] = {"None", "QV", "US", "OT", "PI"};

struct BulkUpdate {
    bool setProject = false, setMsaCode = false, setItemsPerUnit = false;
    std::string project;        // the list entry chosen
    std::string msaCode;        // written unchanged
    std::string itemsPerUnit;   // the box as typed
};
// The checks of "Update" before its question, in order; nothing when the
// update may run. `selected`: the number of rows selected.
std::optional<platform::MessageRequest> checkBulkUpdate(std::size_t selected, const BulkUpdate& update);
// Writes the ticked fields to the items, all in one transaction: every item
// or none. Items gone meanwhile are passed over. The number of items written.
int applyBulkUpdate(platform::Database& db, const std::vector<std::int32_t>& items, const BulkUpdate& update);

// --- the delete of the selected items -----------------------------------------

struct SelectedDelete {
    std::vector<std::int32_t> deleted;
    std::vector<std::int32_t> kept;  // refused, kept on a No, gone already, or not reached
    std::optional<platform::Error> error;  // what stopped the run
};
// Runs the item delete rules for each item in turn (the grids name the item
// in their messages and have asked their question once before). Each item
// is its own transaction; a database error stops the run with that item
// rolled back and the items not reached kept, and is handed back.
SelectedDelete deleteSelectedItems(platform::Database& db, const std::vector<std::int32_t>& items,
                                   platform::Messages& messages, platform::Date today);
// The closing message, true to what happened.
platform::MessageRequest selectedDeleteSummary(const SelectedDelete& run);

}  // namespace items
