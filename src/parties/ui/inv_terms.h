#pragma once
// InvTerms ("Invoice Terms"): the invoice terms, their texts and days until
// due, added, changed and deleted in the grid without a question. The main
// menu holds the routine that opens it; no menu entry calls it.

#include "parties/ui/grid_parts.h"

namespace parties::ui {

class InvTerms : public GridScreen {
    Q_OBJECT

public:
    explicit InvTerms(QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr;  // "&OK"
};

}  // namespace parties::ui
