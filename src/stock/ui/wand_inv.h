#pragma once
// WandInv, "Wand Inventory Import": sets on-hand stock from the wand's count
// file and lists the codes it did not find (the work table Temp), from which
// the selected ones can be added to the item master.

#include "platform/database.h"
#include "platform/ui/recordset_model.h"
#include "shell/ui/form_parts.h"

#include <optional>

class QAction;
class QPushButton;
class QTableView;

namespace stock::ui {

class WandInv : public QDialog {
    Q_OBJECT

public:
    // Opens the main database (mainDbPath) and lists Temp.
    explicit WandInv(QWidget* parent = nullptr);
    ~WandInv() override;

    void cmdInvOnHand_Click();
    void cmdAdd_Click();

    QTableView* DBGrid1;
    QPushButton* cmdInvOnHand;
    QPushButton* cmdAdd;
    QPushButton* cmdCountInv;
    QPushButton* cmdExit;
    QAction* mnuFileExit;

    platform::ui::RecordSetModel& grid() { return model_; }

private:
    // "&Add All Items to Inventory File" is there while Temp holds rows.
    void enableAdd();

    std::optional<platform::Database> db_;
    platform::ui::RecordSetModel model_;
};

}  // namespace stock::ui
