#pragma once
// The grid item add (addItemGrid): catalogue rows added as items one by
// one, each numbered in one of three ways: typed in the prompt
// (addItemPrompt), the catalogue's own suggested number, or the next free
// number above the start number. Each row's item and history row are one
// transaction; rows added before a refusal or a cancel stay added.

#include "items/sku_catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace items {

enum class Numbering { Prompt, Grid, Auto };

// The screen's defaults for the rows: the project box and the MSA box.
struct GridAddDefaults {
    std::string project;
    std::string msaCode;
};

// --- the prompt -------------------------------------------------------------

// The prompt's boxes as filled from a catalogue row.
struct PromptTexts {
    std::string description, size, itemsPerUnit, msaCode, itemNumber;
};
PromptTexts promptTextsFor(const SkuRow& row);

enum class PromptBox { Description, Size, ItemsPerUnit, MsaCode, ItemNumber };
struct PromptRefusal {
    platform::MessageRequest message;
    PromptBox focus = PromptBox::Description;
};
// What "OK" hands back.
struct PromptAnswer {
    std::int32_t number = 0;
    std::string description, size, msaCode;
    std::int32_t itemsPerUnit = 1;
};
// The tests of the prompt's "OK", in order; a number outside 1 to 999999 is
// refused like one that is no number.
std::variant<PromptAnswer, PromptRefusal> checkPrompt(platform::Database& main, const PromptTexts& texts);

// --- adding one row -----------------------------------------------------------

// The fields of the new item (Item_Number aside): the catalogue's, the
// prompt's where it was used, the catalogue's MSA and programme codes where
// present, else the screen's.
platform::FieldValues gridItemFields(const SkuRow& row, const GridAddDefaults& defaults,
                                     const PromptAnswer* prompt);

struct GridAddResult {
    std::optional<std::int32_t> number;                 // the item added
    std::optional<platform::MessageRequest> refusal;    // nothing added for the row
    bool stopRun = false;                               // no later row can be numbered either
};
// The refusal of a catalogue row whose product an item holds already (its
// UPC stored in either form, whichever add stored it); nothing when none does.
std::optional<platform::MessageRequest> heldProductRefusal(platform::Database& main, const SkuRow& row);

// Adds one catalogue row: Prompt takes `prompt`'s number, Grid the row's
// item_number, Auto the next free number above `start` (chosen inside the
// transaction that adds the rows). A product an item holds already, a
// number taken meanwhile, a catalogue number missing or outside 1 to
// 999999, and no free number are refused with nothing written. Database
// errors propagate, the row rolled back.
GridAddResult addGridItem(platform::Database& main, Numbering mode, const SkuRow& row,
                          const GridAddDefaults& defaults, std::int64_t start, const PromptAnswer* prompt = nullptr);

// "Process Complete ... Items Added: " and the count, titled "Quick Add".
platform::MessageRequest gridAddCompleteMessage(int added);

}  // namespace items
