/*
 * Checks single cell edits of the two quick item grids, builds the MULTICAT list's filter and
 * order, checks and writes the bulk update, and runs the item delete over a selection. The cell
 * checks return a CellVerdict that the caller applies. checkBulkUpdate has to pass before
 * applyBulkUpdate, which reads the items-per-unit box again without its checks.
 * deleteSelectedItems gathers its outcome in a SelectedDelete, which selectedDeleteSummary turns
 * into the closing message.
 */
#include "items/quick_grids.h"

#include "items/item_delete.h"
#include "platform/codec.h"
#include "platform/table_writes.h"
#include "shell/trim.h"

namespace items {

using platform::CompareOp;
using platform::Criteria;
using platform::MessageRequest;
using platform::Value;

namespace {

bool sameField(std::string_view a, std::string_view b) { return platform::sameName(a, b); }

CellVerdict refuse(MessageRequest message)
{
    CellVerdict v;
    v.action = CellVerdict::Action::Revert;
    v.message = std::move(message);
    return v;
}

// Text within the limit gives a Keep verdict with no message; longer text is cut to its first
// `most` characters, counted with platform::characterCount.
CellVerdict cutTo(std::string_view typed, std::size_t most, MessageRequest message)
{
    CellVerdict v;
    if (platform::characterCount(typed) <= most)
        return v;
    v.action = CellVerdict::Action::Replace;
    v.replacement = std::string(platform::firstCharacters(typed, most));
    v.message = std::move(message);
    return v;
}

// A filter box as a LIKE pattern: a prefix, with the box's "*" and "?"
// as wildcards and every other character literal.
std::string prefixPattern(std::string_view box)
{
    // Example: "AB*C_" becomes "AB%C\_%". The box's wildcards map to LIKE's, the literal
    // underscore is escaped with the backslash that addFilter names in ESCAPE, and the trailing %
    // makes it a prefix match.
    std::string pattern;
    for (char c : box) {
        if (c == '*')
            pattern += '%';
        else if (c == '?')
            pattern += '_';
        else {
            if (c == '%' || c == '_' || c == '\\')
                pattern += '\\';
            pattern += c;
        }
    }
    return pattern + '%';
}

void addFilter(Criteria& c, const char* field, std::string_view box)
{
    const std::string_view text = shell::trimBlanks(box);
    // A blank box or a lone "*" adds no condition, so the list is not narrowed by it.
    if (text.empty() || text == "*")
        return;
    c.also(Criteria::sql(std::string(field) + " LIKE ? ESCAPE '\\'", {Value(prefixPattern(text))}));
}

std::string numbersText(const std::vector<std::int32_t>& items)
{
    std::string s;
    // {12, 40} gives "#12, #40"; an empty list gives an empty text.
    for (std::int32_t n : items)
        s += (s.empty() ? "#" : ", #") + std::to_string(n);
    return s;
}

}  // namespace

CellVerdict checkItemGridCell(platform::Database& db, std::string_view field, std::string_view typed)
{
    if (sameField(field, "Upc_Number")) {
        CellVerdict v;
        // A text that is no number is refused when the cell is stored.
        const auto upc = platform::numbers::parse(typed);
        // The value "0", text that does not parse and a zero number skip the duplicate lookup; a
        // duplicate only warns, and the verdict stays Keep.
        if (typed == "0" || !upc || *upc == 0)
            return v;
        if (db.queryFirst("SELECT 1 FROM Inventory WHERE Upc_Number = ?", {Value(*upc)}))
            v.message = MessageRequest{"WARNING: The UPC you have entered already exists.", "Duplicate UPC"};
        return v;
    }
    if (sameField(field, "Pack")) {
        if (platform::characterCount(typed) > 4)
            return refuse({"Pack field cannot exceed 4 characters.\r\n", "Invalid Pack", platform::Buttons::OK,
                           platform::Icon::Critical});
        return {};
    }
    if (sameField(field, "Price_Class")) {
        const auto n = platform::numbers::parse(typed);
        if (!n)
            return refuse({"Non-numeric Entry.", "Invalid Entry"});
        // Both ends are allowed: 1 and 999 pass, 0 and 1000 are refused.
        if (*n < 1 || *n > 999)
            return refuse({"Acceptable values: 1 to 999.", "Invalid Entry"});
        return {};
    }
    return {};
}

CellVerdict checkMulticatGridCell(std::string_view field, std::string_view typed)
{
    if (sameField(field, "Description"))
        return cutTo(typed, 30, {"Description Exceeds 30 Characters.", "Invalid Entry"});
    if (sameField(field, "MSA_Description"))
        return cutTo(typed, 50, {"MSA ALT Description Exceeds 50 Characters.", "Invalid Entry"});
    return {};
}

MessageRequest multicatRowRefused() { return {"Error updating record - Invalid data was entered", "Invalid Entry"}; }

Criteria multicatCriteria(const MulticatFilter& f)
{
    Criteria c{{"Price_Class", CompareOp::Ge, Value(f.class1)},
               {"Price_Class", CompareOp::Le, Value(f.class2)},
               {"Sales_Category", CompareOp::Ge, Value(f.cat1)},
               {"Sales_Category", CompareOp::Le, Value(f.cat2)}};
    addFilter(c, "Description", f.description);
    addFilter(c, "Project_Identifier", f.project);
    addFilter(c, "MSA_Category_Code", f.msaCode);
    return c;
}

std::vector<std::string> multicatOrder(MulticatSort sort)
{
    switch (sort) {
    case MulticatSort::Number: return {"Sequence"};
    case MulticatSort::Project: return {"Project_Identifier", "Description"};
    case MulticatSort::MsaCode: return {"MSA_Category_Code", "Description"};
    // Alpha, and any value not named in the switch, orders by Description.
    case MulticatSort::Alpha: break;
    }
    return {"Description"};
}

std::optional<MessageRequest> checkBulkUpdate(std::size_t selected, const BulkUpdate& u)
{
    // The checks run in this order, and the first one that fails is the only message returned.
    if (selected == 0)
        return MessageRequest{"Please select item(s) to update", "No items selected"};
    if (!u.setProject && !u.setMsaCode && !u.setItemsPerUnit)
        return MessageRequest{"Please select field(s) to update", "No fields selected"};
    if (u.setProject && (u.project.empty() || u.project == kProjectChoices[0]))
        return MessageRequest{"Please select a Project ID", "Invalid Entry"};
    if (u.setItemsPerUnit) {
        if (!platform::numbers::isNumeric(u.itemsPerUnit))
            return MessageRequest{"Items per unit: Non-numeric entry", "Invalid Entry"};
        // The field holds a whole number of at most four digits.
        const double n = *platform::numbers::parse(u.itemsPerUnit);
        // Capping at 1e9 keeps the value handed to the rounding bounded. Rounding is half to even,
        // so 9999.4 gives 9999 and passes, while 9999.5 gives 10000 and is refused.
        if (n < 0 || platform::numbers::roundHalfEven(std::min(n, 1e9)) > 9999)
            return MessageRequest{"Items per unit: a whole number from 0 to 9999", "Invalid Entry"};
    }
    return std::nullopt;
}

int applyBulkUpdate(platform::Database& db, const std::vector<std::int32_t>& items, const BulkUpdate& u)
{
    platform::FieldValues fields;
    if (u.setProject)
        fields.emplace_back("Project_Identifier", Value(u.project));
    if (u.setMsaCode)
        fields.emplace_back("MSA_Category_Code", Value(u.msaCode));
    if (u.setItemsPerUnit)
        fields.emplace_back("Cig_Sticks", Value(platform::numbers::roundHalfEven(*platform::numbers::parse(u.itemsPerUnit))));
    int written = 0;
    platform::Transaction tx(db);
    for (std::int32_t item : items)
        written += platform::updateRows(db, "Inventory", fields, Criteria("Item_Number", CompareOp::Eq, Value(item)));
    tx.commit();
    return written;
}

SelectedDelete deleteSelectedItems(platform::Database& db, const std::vector<std::int32_t>& items,
                                   platform::Messages& messages, platform::Date today)
{
    ItemDeleteOptions options;
    // The item's number goes into the delete's messages and its own final question is skipped,
    // because the grid asked once for the whole selection.
    options.nameItemNumber = true;
    options.askFinalQuestion = false;
    SelectedDelete run;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // After an error no further delete is tried; the remaining items go straight to kept.
        if (run.error) {
            run.kept.push_back(items[i]);
            continue;
        }
        try {
            if (deleteItem(db, items[i], options, messages, today).deleted())
                run.deleted.push_back(items[i]);
            else
                run.kept.push_back(items[i]);
        } catch (const platform::Error& e) {
            // Only platform::Error is caught. The failing item counts as kept, and the loop goes
            // on only to list the rest.
            run.error = e;
            run.kept.push_back(items[i]);
        }
    }
    return run;
}

MessageRequest selectedDeleteSummary(const SelectedDelete& run)
{
    MessageRequest m;
    m.title = "Delete Items";
    // Everything deleted gives the short text; an empty run gives "No items were deleted." because
    // neither list has entries.
    if (run.kept.empty() && !run.deleted.empty()) {
        m.text = "Items and related records were deleted";
        return m;
    }
    m.text = run.deleted.empty() ? std::string("No items were deleted.")
                                 : "Items deleted with their related records: " + numbersText(run.deleted);
    // Deleted {5} and kept {7} gives "Items deleted with their related records: #5", then a second
    // line "Items not deleted: #7".
    if (!run.kept.empty())
        m.text += "\r\nItems not deleted: " + numbersText(run.kept);
    return m;
}

}  // namespace items
