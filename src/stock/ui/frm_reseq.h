#pragma once
// frmReseq, "Resequence Inventory": spaces the present sort numbers 100
// apart, keeping their order. The main menu's "&Resequence Inventory (Sort
// Number)" opens it.

#include "stock/ui/renumber_screen.h"

class QLabel;

namespace stock::ui {

class frmReseq : public RenumberScreen {
    Q_OBJECT

public:
    explicit frmReseq(QWidget* parent = nullptr);

    void Command1_Click();  // "&Yes"
    void Command2_Click();  // "&No"

    QLabel* Label1;
};

}  // namespace stock::ui
