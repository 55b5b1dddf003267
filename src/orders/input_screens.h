#pragma once
// The ten input screens of order entry: fixed order forms of up to 40 items,
// each with a quantity; the non-zero quantities become order lines in line
// order. Which item stands on which line is kept in InputScreens.

#include "orders/add_line.h"
#include "platform/database.h"

#include <string>
#include <vector>

namespace orders {

class OrderEntry;

// One line of a screen as the form shows it.
struct InputScreenLine {
    platform::Value itemNumber;
    std::string description;
    bool shown = false;  // false when the item is not in the catalogue
};

// The 40 lines of screen `screen` taken from the lookup rows of
// InputScreens (Screen_Number, Line_Number, Item_Number, Description);
// a line without a row stays hidden, rows outside 0 to 39 are ignored.
std::vector<InputScreenLine> inputScreenLines(const std::vector<platform::Row>& inputScreens, int screen);

// Adds a line for every line whose quantity text is a number other than 0,
// in line order, with the quantity rounded to two places (written back into
// `quantities`) and no line code; hidden lines and items no longer in the
// catalogue are skipped. Returns the number of lines added.
int addInputScreenLines(OrderEntry& entry, const std::vector<InputScreenLine>& lines,
                        std::vector<std::string>& quantities, const PromoChooser& chooser);

// The editor's rows of one screen (updatable through "_rowid_") and its
// title from InputScreenDesc (empty when it has none).
std::string inputScreenEditSql();
std::string inputScreenTitle(platform::Database& db, int screen);

}  // namespace orders
