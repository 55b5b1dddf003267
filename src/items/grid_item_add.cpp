/*
 * Turns catalogue rows into new items for the grid add. promptTextsFor fills the prompt from a
 * row. checkPrompt tests the boxes in order and returns either a trimmed answer or a refusal
 * naming the box to focus. gridItemFields builds the field list, and addGridItem numbers the row
 * by its mode and writes it in one transaction, refusing a held UPC or a taken number.
 * gridAddCompleteMessage closes the run with the count added.
 */
#include "items/grid_item_add.h"

#include "items/item_numbers.h"
#include "shell/trim.h"

namespace items {

using platform::MessageRequest;
using platform::Value;

namespace {

bool blank(std::string_view s) { return shell::trimBlanks(s).empty(); }

// A value counts as given only when it is neither null, empty nor all blanks; whole,
// gridItemFields and heldProductRefusal all test values this way.
bool present(const Value& v) { return !v.isNull() && !v.isEmpty() && !blank(v.textOr()); }

MessageRequest takenMessage() { return {"This item number has been assigned", "Duplicate Entry"}; }

MessageRequest outOfRangeMessage()
{
    return {"An item number must be a whole number from 1 to 999999.", "Invalid Item Number"};
}

// The value as whole-number text, or an empty string when it is missing, not numeric, or toInt32
// throws.
std::string whole(const Value& v)
{
    if (!present(v) || !v.isNumeric())
        return {};
    try {
        return std::to_string(v.toInt32());
    } catch (const platform::Error&) {
        return {};
    }
}

}  // namespace

PromptTexts promptTextsFor(const SkuRow& row)
{
    // The item-number box starts empty for the user to type.
    return {row.description.textOr(), row.size.textOr(), whole(row.cigSticks), row.msaCode.textOr(), {}};
}

std::variant<PromptAnswer, PromptRefusal> checkPrompt(platform::Database& main, const PromptTexts& t)
{
    using platform::numbers::isNumeric;
    if (blank(t.description))
        return PromptRefusal{{"Please enter a description", "Invalid Entry"}, PromptBox::Description};
    if (blank(t.size))
        return PromptRefusal{{"Please enter a size", "Invalid Entry"}, PromptBox::Size};
    if (blank(t.itemsPerUnit))
        return PromptRefusal{{"Please enter 'Items per Unit'", "Invalid Entry"}, PromptBox::ItemsPerUnit};
    // units stays empty both for text that is not numeric and for text toInt32 cannot convert, so
    // both get the same non-numeric refusal.
    std::optional<std::int32_t> units;
    if (isNumeric(t.itemsPerUnit)) {
        try {
            units = Value(t.itemsPerUnit).toInt32();
        } catch (const platform::Error&) {
        }
    }
    if (!units)
        return PromptRefusal{{"Please enter a numeric 'Items per Unit'", "Non-Numeric Data"}, PromptBox::ItemsPerUnit};
    if (blank(t.msaCode))
        return PromptRefusal{{"Please enter an MSA Category Code", "Invalid Entry"}, PromptBox::MsaCode};
    if (blank(t.itemNumber))
        return PromptRefusal{{"Please enter an item number", "Enter Item"}, PromptBox::ItemNumber};
    if (!isNumeric(t.itemNumber))
        return PromptRefusal{{"Please enter a numeric item number", "Non-Numeric Data"}, PromptBox::ItemNumber};
    // Any kind other than Valid gets the range message, so a number outside 1 to 999999 is refused
    // the same way as an unreadable one.
    const NewItemNumber n = readNewItemNumber(shell::trimBlanks(t.itemNumber));
    if (n.kind != NewItemNumber::Kind::Valid)
        return PromptRefusal{outOfRangeMessage(), PromptBox::ItemNumber};
    // This test runs outside any transaction; addGridItem repeats it inside the writing
    // transaction, so a number taken after OK is still refused there.
    if (itemNumberInUse(main, n.number))
        return PromptRefusal{takenMessage(), PromptBox::ItemNumber};

    PromptAnswer a;
    a.number = n.number;
    a.description = std::string(shell::trimBlanks(t.description));
    a.size = std::string(shell::trimBlanks(t.size));
    a.msaCode = std::string(shell::trimBlanks(t.msaCode));
    // An items-per-unit of 0 is stored as 1: "0" gives 1, "24" gives 24.
    a.itemsPerUnit = *units == 0 ? 1 : *units;
    return a;
}

platform::FieldValues gridItemFields(const SkuRow& row, const GridAddDefaults& defaults, const PromptAnswer* prompt)
{
    platform::FieldValues f = catalogueItemBase();
    f.emplace_back("Upc_Number", row.upc);
    f.emplace_back("Pack", row.pack);
    f.emplace_back("Item_Message", row.itemMessage);
    f.emplace_back("Description", prompt ? Value(prompt->description) : row.description);
    f.emplace_back("Size", prompt ? Value(prompt->size) : row.size);
    f.emplace_back("Cig_Sticks", prompt ? Value(prompt->itemsPerUnit) : row.cigSticks);
    // The row's own MSA code wins whenever present, even over the prompt's. Only when the row has
    // none is the prompt's code used, or else the screen default trimmed, e.g. a blank row and a
    // default of " 12 " give "12".
    const std::string msa = prompt ? prompt->msaCode : std::string(shell::trimBlanks(defaults.msaCode));
    f.emplace_back("MSA_Category_Code",
                   present(row.msaCode) ? Value(std::string(shell::trimBlanks(row.msaCode.textOr()))) : Value(msa));
    // The row's project when present, else the screen's, passed through programmeCode.
    f.emplace_back("Project_Identifier",
                   Value(programmeCode(present(row.project) ? row.project.textOr() : defaults.project)));
    // A value the catalogue lacks leaves the table's default.
    std::erase_if(f, [](const auto& field) { return field.second.isNull() || field.second.isEmpty(); });
    return f;
}

std::optional<MessageRequest> heldProductRefusal(platform::Database& main, const SkuRow& row)
{
    // Only a positive numeric UPC is looked up. A missing or non-numeric one, one toInt64 cannot
    // convert, or one of 0 or less passes with no refusal.
    if (!present(row.upc) || !row.upc.isNumeric())
        return std::nullopt;
    std::int64_t upc = 0;
    try {
        upc = row.upc.toInt64();
    } catch (const platform::Error&) {
        return std::nullopt;
    }
    const auto holder = upc > 0 ? itemHoldingUpc(main, upc) : std::nullopt;
    if (!holder)
        return std::nullopt;
    return MessageRequest{"UPC " + row.upc.toText() + " is held by item #" + std::to_string(holder->item) + " (" +
                              holder->description + "); \"" + row.description.textOr() + "\" was not added.",
                          "Duplicate Entry"};
}

GridAddResult addGridItem(platform::Database& main, Numbering mode, const SkuRow& row,
                          const GridAddDefaults& defaults, std::int64_t start, const PromptAnswer* prompt)
{
    GridAddResult r;
    // The prompt's values count only in Prompt mode, even if a prompt is passed in another mode.
    const platform::FieldValues fields = gridItemFields(row, defaults, mode == Numbering::Prompt ? prompt : nullptr);
    if (mode == Numbering::Auto) {
        // Choosing the free number and creating the item share one transaction; every return
        // before commit leaves nothing written.
        platform::Transaction tx(main);
        if ((r.refusal = heldProductRefusal(main, row)))
            return r;
        r.number = createItemAtNextFree(main, start, fields);
        if (!r.number) {
            // With no free number above start, no later row can be numbered either, so the run
            // stops.
            r.refusal = noFreeNumberMessage(start);
            r.stopRun = true;
            return r;
        }
        tx.commit();
        return r;
    }

    std::int32_t number = 0;
    if (mode == Numbering::Prompt) {
        // A Prompt call without an answer gets 0, which the range test below refuses.
        number = prompt ? prompt->number : 0;
    } else {
        const std::string given = whole(row.itemNumber);
        const NewItemNumber n = readNewItemNumber(given);
        if (n.kind != NewItemNumber::Kind::Valid) {
            r.refusal = MessageRequest{"The catalogue gives no item number from 1 to 999999 for \"" +
                                           row.description.textOr() + "\"; it was not added.",
                                       "Invalid Item Number"};
            return r;
        }
        number = n.number;
    }
    if (number < 1 || number > shell::kHighestNumber) {
        r.refusal = outOfRangeMessage();
        return r;
    }
    // The held-UPC and in-use tests run again inside the writing transaction, so a UPC or number
    // taken since the prompt is refused and the early returns write nothing.
    platform::Transaction tx(main);
    if ((r.refusal = heldProductRefusal(main, row)))
        return r;
    if (itemNumberInUse(main, number)) {
        r.refusal = MessageRequest{"Item #" + std::to_string(number) + " has been assigned; \"" +
                                       row.description.textOr() + "\" was not added.",
                                   "Duplicate Entry"};
        return r;
    }
    createItem(main, number, fields);
    tx.commit();
    r.number = number;
    return r;
}

MessageRequest gridAddCompleteMessage(int added)
{
    return {"Process Complete ... Items Added: " + std::to_string(added), "Quick Add"};
}

}  // namespace items
