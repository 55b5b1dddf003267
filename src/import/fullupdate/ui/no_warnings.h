#pragma once
// noWarnings, "Import: 'Dismissed / Do Not Warn' Items": the do-not-warn
// list, its deletions and printout, and keys added from the item master.

#include "shell/ui/form_parts.h"

#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace fullupdate::ui {

class noWarnings : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    explicit noWarnings(QWidget* parent = nullptr);  // Form_Load

    void loadGrid();
    void loadList();
    void mnuAdd_Click();
    void Command1_Click();  // "Select All"
    void Command2_Click();  // "Clear All"
    void Command3_Click();  // "Delete Selected"
    void Command4_Click();  // "Add to 'No Warnings'"
    void Command5_Click();  // "Print"
    void Command6_Click();  // "Exit"

    // The keys of the grid's rows, in table order.
    std::vector<std::string> gridKeys() const;

    QTableWidget* DBGrid1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QGroupBox* Frame1;  // the add panel
    QListWidget* List1;
    QLabel* Label1;
    QGroupBox* Frame2;  // the option strip
    QRadioButton* Option1;
    QRadioButton* Option2;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QMenu* mnuFile;
    QAction* mnuExit;
    QMenu* mnuOptions;
    QAction* mnuAdd;
};

}  // namespace fullupdate::ui
