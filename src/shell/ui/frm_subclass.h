#pragma once
// frmSubclass ("Price Subclasses"): a grid editor of Inventory_Subclass,
// the subclass discounts order entry reads. No screen opens it.

#include "platform/database.h"
#include "platform/ui/recordset_model.h"
#include "shell/ui/form_parts.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace shell::ui {

class frmSubclass : public ButtonOnlyDialog {
    Q_OBJECT
public:
    explicit frmSubclass(QWidget* parent = nullptr);
    ~frmSubclass() override;

    QTableView* DBGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;       // the locked note on the Unlimited field
    QPushButton* Command1 = nullptr;  // &OK

    platform::ui::RecordSetModel& Data1() { return model_; }

private:
    std::optional<platform::Database> db_;
    platform::ui::RecordSetModel model_;
};

}  // namespace shell::ui
