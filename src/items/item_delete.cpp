#include "items/item_delete.h"

#include "platform/db.h"
#include "schema/customer_tables.h"
#include "schema/order_tables.h"

namespace items {

using platform::Answer;
using platform::Buttons;
using platform::CompareOp;
using platform::Criteria;
using platform::Database;
using platform::Icon;
using platform::RecordSet;
using platform::Value;

namespace {

const std::string kNotAllowed = "Item Delete Not Allowed";
const std::string kConfirm = "Confirm Item Delete";

// The first row of a table that names the item in `field`, in stored order.
std::optional<RecordSet> firstRowWith(Database& db, const char* table, const char* field, std::int32_t item)
{
    if (!db.hasTable(table))
        return std::nullopt;
    platform::TableOptions options;
    options.filter = Criteria(field, CompareOp::Eq, Value(item));
    options.readOnly = true;
    RecordSet rs = RecordSet::table(db, table, std::move(options));
    if (rs.eof())
        return std::nullopt;
    return rs;
}

bool isNonZero(const Value& v) { return !v.isNull() && !v.isEmpty() && v.isNumeric() && v.toDouble() != 0.0; }

// "this item" on the item master, "item #12" in the grids: the messages
// differ only in how they name the item.
struct Wording {
    bool byNumber;
    std::string number;

    std::string openOrders() const
    {
        return (byNumber ? "There are orders pending which contain item #" + number
                         : std::string("There are orders pending which contain this item.")) +
               "\r\nItem can not be deleted!";
    }
    std::string subject() const { return byNumber ? "Item #" + number : std::string("This item"); }
    std::string ytdSales() const
    {
        return subject() + " has YTD sales activity.\r\nDo you still want to delete this item?";
    }
    std::string component(std::int32_t parent) const
    {
        return subject() + " is a component of item #" + std::to_string(parent) + "\r\nThis item can not be deleted!";
    }
    std::string special() const
    {
        return subject() + " is part of a current special.\r\nDo you still want to delete this item?";
    }
};

bool askYesNo(platform::Messages& messages, const std::string& text)
{
    return messages.show(text, kConfirm, Buttons::YesNo, Icon::None) == Answer::Yes;
}

}  // namespace

int ItemDeleteResult::rowsRemoved(std::string_view table) const
{
    for (const auto& [name, rows] : removed)
        if (platform::sameName(name, table))
            return rows;
    return 0;
}

const std::vector<std::string>& itemDeleteTables(bool removeSalesLines)
{
    // The item's own rows first, the item and its quantity breaks, the rows
    // elsewhere that name it, then its sales lines. Inventory_Components
    // loses the item's own component list only: an item listed by another
    // is refused before this. A row left naming the item would belong to
    // the next item given its number: a further UPC would find that item.
    // The receiving log is only appended to (the record of goods received,
    // which its report reads with the item joined where there is one): its
    // rows stay.
    static const std::vector<std::string> withSales = {
        "Inventory_Promotion", "Inventory_Specials", "Inventory_Components",    "Inventory_Xref",
        "Inventory_History",   "Inventory",          "Inventory_QtyDiscounts", "Inventory_UPC",
        schema::kCustAuthorized, "Item_Tracking",
    };
    static const std::vector<std::string> withoutSales(withSales.begin(), withSales.end() - 1);
    return removeSalesLines ? withSales : withoutSales;
}

ItemDeleteFacts inspectItemDelete(Database& db, std::int32_t item, platform::Date today)
{
    ItemDeleteFacts facts;
    facts.exists = firstRowWith(db, "Inventory", "Item_Number", item).has_value();
    facts.openOrders = firstRowWith(db, "Order_Detail", "Item_Number", item).has_value();
    if (auto history = firstRowWith(db, "Inventory_History", "Item_Number", item))
        facts.ytdSales = isNonZero(history->field("Sales_YTD"));
    if (auto parent = firstRowWith(db, "Inventory_Components", "Component_Number", item))
        facts.componentOf = parent->field("Item_Number").toInt32();
    if (auto special = firstRowWith(db, "Inventory_Specials", "Item_Number", item)) {
        const Value& end = special->field("End_Date");
        facts.currentSpecial = !end.isNull() && !end.isEmpty() && end.toDateTime().date >= today;
    }
    return facts;
}

ItemDeleteResult deleteItem(Database& db, std::int32_t item, const ItemDeleteOptions& options,
                            platform::Messages& messages, platform::Date today)
{
    ItemDeleteResult result;
    result.item = item;
    const Wording words{options.nameItemNumber, std::to_string(item)};

    auto refuseOpenOrders = [&] {
        messages.show(words.openOrders(), kNotAllowed, Buttons::OK, Icon::Critical);
        result.outcome = ItemDeleteOutcome::RefusedOpenOrders;
        return result;
    };
    auto refuseComponent = [&](std::int32_t parent) {
        messages.show(words.component(parent), kNotAllowed, Buttons::OK, Icon::Critical);
        result.outcome = ItemDeleteOutcome::RefusedComponent;
        result.parentItem = parent;
        return result;
    };

    const ItemDeleteFacts facts = inspectItemDelete(db, item, today);
    if (!facts.exists) {
        result.outcome = ItemDeleteOutcome::NoSuchItem;
        return result;
    }
    // The rules in their order: open orders, sales this year, component of
    // another item, current special, the final question.
    if (facts.openOrders)
        return refuseOpenOrders();
    if (facts.ytdSales && !askYesNo(messages, words.ytdSales())) {
        result.outcome = ItemDeleteOutcome::KeptForYtdSales;
        return result;
    }
    if (facts.componentOf)
        return refuseComponent(*facts.componentOf);
    if (facts.currentSpecial && !askYesNo(messages, words.special())) {
        result.outcome = ItemDeleteOutcome::KeptForSpecial;
        return result;
    }
    if (options.askFinalQuestion && !askYesNo(messages, "Are you sure that you want to delete this item?")) {
        result.outcome = ItemDeleteOutcome::KeptAtFinalQuestion;
        return result;
    }

    // The refusals again, now under the write lock; a message is shown
    // only once the lock is given back.
    ItemDeleteFacts late;
    {
        platform::Transaction tx(db);
        late = inspectItemDelete(db, item, today);
        if (late.exists && !late.openOrders && !late.componentOf) {
            for (const std::string& table : itemDeleteTables(options.removeSalesLines)) {
                // A database made before a table existed has no rows of it to lose.
                if (!db.hasTable(table))
                    continue;
                const int rows = platform::deleteRows(db, table, Criteria("Item_Number", CompareOp::Eq, Value(item)));
                result.removed.emplace_back(table, rows);
            }
            // Every line of every input screen stays; the lines that showed
            // the item show none.
            if (db.hasTable(schema::kInputScreens))
                platform::updateRows(db, schema::kInputScreens, {{"Item_Number", Value(0)}},
                                     Criteria("Item_Number", CompareOp::Eq, Value(item)));
            tx.commit();
            result.outcome = ItemDeleteOutcome::Deleted;
            return result;
        }
    }
    if (!late.exists) {
        result.outcome = ItemDeleteOutcome::NoSuchItem;
        return result;
    }
    return late.openOrders ? refuseOpenOrders() : refuseComponent(*late.componentOf);
}

}  // namespace items
