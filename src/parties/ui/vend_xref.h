#pragma once
// VendXref ("Vendor Cross Reference for: " and the item's description): the
// item number each vendor uses for the item shown on the item master. Rows
// are added, changed and deleted in the grid without a question; every row
// entered belongs to the shown item. Only rows whose vendor is in the
// vendor master are listed.

#include "parties/ui/grid_parts.h"

#include <QString>

namespace parties::ui {

class VendXref : public GridScreen {
    Q_OBJECT

public:
    // `item` and `description`: the item master's txtItem and txtDesc boxes.
    VendXref(const QString& item, const QString& description, QWidget* parent = nullptr);

    QPushButton* cmdVendLook = nullptr;  // "Lookup Vendor"
    QPushButton* cmdOK = nullptr;        // "OK"

    // "Lookup Vendor": the vendor picked in the range form's vendor picker
    // goes into the current row's "Vendor #" (on the empty last row it
    // starts a new row); the row is stored and the list read again.
    void lookupVendor();

private:
    void readList();

    QString item_;
};

}  // namespace parties::ui
