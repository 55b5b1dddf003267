#pragma once
// The selection ranges a report screen reads as its record-selection
// criteria (the range form "Data Selection Form": dates, vendors, item
// sequence numbers, customers, salespeople, sales categories and item
// classes, each a From and a To text), and the list pickers that fill one
// range by choosing one record of its table. Report screens of any folder
// use them; nothing here depends on a customer screen.

#include "platform/messages.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace parties {

enum class SelectionRange { Date, Vendor, Sequence, Customer, Salesperson, Category, Class };
inline constexpr std::array<SelectionRange, 7> kSelectionRanges = {
    SelectionRange::Date,        SelectionRange::Vendor,   SelectionRange::Sequence, SelectionRange::Customer,
    SelectionRange::Salesperson, SelectionRange::Category, SelectionRange::Class};

// The picker of a range (none for dates): its window, its query and the
// column it shows and the one it keeps as the key of the row.
struct RangePicker {
    const char* form;     // "VendSel"
    const char* caption;  // "Vendor Selection"
    const char* query;    // a fixed SELECT over one table of schema/
    const char* shown;    // "V_Description"
    const char* key;      // "Primary_Vendor"
};

struct RangeSpec {
    SelectionRange range;
    const char* rowCaption;  // "From Vendor"
    const char* fromBox;     // "txtFromVend"
    const char* toBox;       // "txtToVend"
    int fromLength;          // most characters; 0: no limit
    int toLength;
    const char* defaultFrom;
    const char* defaultTo;   // empty for dates: today
    const char* lookupButton;   // "cmdVend"; empty for dates
    const char* lookupCaption;  // "Lookup Vendor"
    std::optional<RangePicker> picker;
};
const RangeSpec& rangeSpec(SelectionRange range);

// The Date row's defaults: From "1/1/1900", To today's date as the
// workstation writes a short date.
inline constexpr const char* kDefaultFromDate = "1/1/1900";
std::string defaultToDate();

// The number boxes admit the digits and Backspace only (not the decimal
// point, which the shared number filter admits): the key code, or 0 to
// refuse it with a beep.
int filterRangeKey(int key);

// A date box on leaving: the text rewritten as the workstation writes the
// date (a typed time kept), or the message that refuses it and keeps the
// focus there. An empty box is no date.
struct DateBoxCheck {
    std::string text;
    std::optional<platform::MessageRequest> refusal;
};
DateBoxCheck checkDateBox(std::string_view text, bool fromBox);

// The values a report screen reads from the form, with the boxes' texts.
struct RangeValues {
    std::array<std::string, 7> from;
    std::array<std::string, 7> to;
    const std::string& fromOf(SelectionRange r) const { return from[static_cast<std::size_t>(r)]; }
    const std::string& toOf(SelectionRange r) const { return to[static_cast<std::size_t>(r)]; }
};
// Every range at its defaults ("All Records").
RangeValues defaultRanges();

}  // namespace parties
