#pragma once
// frmResort, "Set Sort Numbers": numbers the items 100 apart in the order of
// item class and description, or of description alone. The main menu's
// "Re-Sort Inventory" opens it.

#include "stock/ui/renumber_screen.h"

class QRadioButton;

namespace stock::ui {

class frmResort : public RenumberScreen {
    Q_OBJECT

public:
    explicit frmResort(QWidget* parent = nullptr);

    void Command1_Click();  // "Continue"
    void Command2_Click();  // "Exit"

    QRadioButton* Option1;  // "Item Class | Item Description"
    QRadioButton* Option3;  // "Item Description"
    QLineEdit* Text2;       // "Records processed ..."
};

}  // namespace stock::ui
