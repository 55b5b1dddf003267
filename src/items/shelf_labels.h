#pragma once
// Shelf labels for the label printer (EPL2 commands): one label of thirteen
// lines per item, for the items of a grid in its order, optionally only
// those one customer bought within a date range. The labels go to the label
// device set for the installation (a device path or a file, the setting
// "LabelDevice"), never to a path typed on a screen.

#include "platform/value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Database;
}

namespace items {

// The item fields a label shows.
struct LabelItem {
    platform::Value itemNumber;
    platform::Value description;
    platform::Value pack;
    platform::Value price1;
};

enum class LabelLayout {
    Standard,  // the label about 457 by 203 dots
    Large,     // the larger layout: blanks before the texts, six-digit item number
};

// The thirteen lines of one label, without their line ends.
std::vector<std::string> shelfLabelLines(const LabelItem& item, LabelLayout layout = LabelLayout::Standard);

// The item's label fields from Inventory; nothing when there is no such item.
std::optional<LabelItem> readLabelItem(platform::Database& db, std::int32_t item);

// The customer filter of a run: customer 0 means every item.
struct LabelFilter {
    std::int32_t labelCust = 0;
    platform::Date labelStartDate;
    platform::Date labelEndDate;
};

// checkHistory's question: did the customer buy the item on a day of the
// range (both ends included)?
bool boughtInRange(platform::Database& db, const LabelFilter& filter, std::int32_t item);

// The lines of a label run over `items`, in their order, under the filter.
std::vector<std::string> labelRunLines(platform::Database& db, const std::vector<std::int32_t>& items,
                                       const LabelFilter& filter, LabelLayout layout = LabelLayout::Standard);

// The label device of the installation; Error 75 naming the setting when
// none is set.
std::filesystem::path labelDevice(platform::Database& db);

// Writes the lines to the device, each ended by CR LF, in the label
// printer's single-byte code page. Errors 76, 75, 57/61 of the file layer.
void writeLabels(const std::filesystem::path& device, const std::vector<std::string>& lines);

// What the label dialog collects, as typed.
struct LabelDialogEntry {
    std::string customer;   // empty or 0: every item
    std::string startDate;  // mm/dd/yyyy
    std::string endDate;
};
// The filter of the entry; the message to show when a box holds no number
// or no date.
struct LabelFilterCheck {
    std::optional<LabelFilter> filter;
    std::string problem;
    std::string title;
};
LabelFilterCheck labelFilterOf(const LabelDialogEntry& entry);

// A whole label run: the labels of `items` under the filter, written to the
// installation's label device. Returns the number of labels written.
int printShelfLabels(platform::Database& db, const std::vector<std::int32_t>& items, const LabelFilter& filter,
                     LabelLayout layout = LabelLayout::Standard);

inline constexpr const char* kNoLabelDeviceText =
    "No label printer is set up for this installation (the setting LabelDevice names its device or file).";

}  // namespace items
