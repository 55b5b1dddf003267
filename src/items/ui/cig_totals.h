#pragma once
// CigTotals: the code table of the invoices' cigarette total classes, edited
// in place (no rows added or deleted). No menu or control opens it.

#include "items/ui/grid_dialog.h"

class QPushButton;

namespace items::ui {

class CigTotals : public GridDialog {
    Q_OBJECT
public:
    explicit CigTotals(QWidget* parent = nullptr);

    QPushButton* cmdOK = nullptr;
};

}  // namespace items::ui
