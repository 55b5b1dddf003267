#pragma once
// The "&Reports" menu of the stock adjustment screens: the receiving report,
// the inventory worksheet and the on-hand report by sort number and item
// number, and on the quick screen also by description and ALT item number.

class QMenu;
class QMenuBar;
class QWidget;

namespace platform {
class Database;
}

namespace stock::ui {

// Adds the menu (mnuReports) to `bar`; each entry runs its report over `db` from the
// data folder's report file, titled "Inventory Control Reports".
QMenu* addAdjustmentReports(QMenuBar* bar, QWidget* screen, platform::Database& db,
                                          bool byDescriptionAndAlt);

}  // namespace stock::ui
