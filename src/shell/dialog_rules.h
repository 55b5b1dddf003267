#pragma once
// What the shared small dialogs accept: the number typed into the line
// number box and the starting item number box, and the corrections of the
// field duplication dialog.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// A typed number as a long: rounded to a whole number with halves to the
// even neighbour; nothing when the text is no number or too large for a
// long.
std::optional<std::int32_t> wholeNumberEntry(std::string_view text);

// MyInputBox: its refusal, and the captions and prompts its callers set.
inline constexpr const char* invalidLineNumberText = "Please enter a valid line number";
inline constexpr const char* invalidLineNumberTitle = "Invalid Entry";
inline constexpr const char* lineNumberToChange = "Line Number To Change:";
inline constexpr const char* lineNumberToDelete = "Line Number To Delete:";
// lineRef when the user cancelled.
inline constexpr std::int32_t lineRefCancelled = -1;

// myMsgBox: myResp as the caller presets it (Yes) and as No leaves it.
inline constexpr std::int32_t myRespYes = 0;
inline constexpr std::int32_t myRespNo = 1;

// startNum: its refusal, and the caller tag of the grid add screen.
inline constexpr const char* invalidItemNumberText = "Invalid item number";
inline constexpr const char* invalidItemNumberTitle = "Starting Number";
inline constexpr const char* startNumFromGrid = "GRID";
// The add screen whose itemStart the dialog writes: "addItemGrid" for the
// caller tag "GRID" (exactly), else "addItem".
std::string startNumTarget(std::string_view fromWhere);
// The number startNum accepts: an item number, 1 to 6 plain digits and not
// zero (no sign, separators, decimal point or exponent); nothing otherwise.
std::optional<std::int32_t> startNumEntry(std::string_view text);

// frmFieldSet: the twelve item fields the quick item grid can copy, indexed
// as the dialog's check box and value box pairs.
enum class FieldSetRule { None, Numeric, PriceClass };
struct FieldSetEntry {
    const char* caption;     // the check box's caption
    const char* field;       // the item field it stands for
    const char* resetValue;  // what the value box shows after Reset
    FieldSetRule rule;
};
inline constexpr std::size_t fieldSetCount = 12;
const std::array<FieldSetEntry, fieldSetCount>& fieldSetEntries();

// The value box's text after O&K's check: nothing when it stands, else the
// corrected value (and the dialog clears the check box and shows
// fieldSetMessage).
std::optional<std::string> fieldSetCorrection(std::size_t index, std::string_view text);
std::string fieldSetMessage(std::size_t index);

}  // namespace shell
