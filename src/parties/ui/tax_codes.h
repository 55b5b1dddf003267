#pragma once
// TaxCodes ("Sales Tax Codes/Rates"): the description and rate of each sales
// tax code, changed in place; the codes themselves are neither typed, added
// nor deleted here. The main menu holds the routine that opens it; no menu
// entry calls it.

#include "parties/ui/grid_parts.h"

namespace parties::ui {

class TaxCodes : public GridScreen {
    Q_OBJECT

public:
    explicit TaxCodes(QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr;  // "&OK"
};

}  // namespace parties::ui
