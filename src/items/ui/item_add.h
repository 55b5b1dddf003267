#pragma once
// ItemAdd ("Add New Item"): proposes the first ten free item numbers above
// the start number, lets the user pick one or type another, and creates
// the item ("New Item", programme "QV") with its history row. The item
// master then shows the new item (Item_Number) and selects its description
// (addFlag).

#include "platform/database.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace items::ui {

class ItemAdd : public QDialog {
    Q_OBJECT

public:
    explicit ItemAdd(QWidget* parent = nullptr);
    ~ItemAdd() override;

    QComboBox* cboAddItem = nullptr;
    QLineEdit* txtNum = nullptr;
    QPushButton* cmdRefresh = nullptr;  // "&Refresh"
    QPushButton* cmdOK = nullptr;       // "O&K"
    QPushButton* cmdCancel = nullptr;   // "&Cancel"

    bool addFlag = false;             // closed through "O&K"
    bool itemAddCancelled = false;    // closed through "&Cancel"
    std::int32_t itemCreated = 0;     // the item added; 0 when none

    // Refills the proposals for a start number.
    void PopulateCombo(std::int64_t start);
    void refresh();
    void ok();
    void cancel();

private:
    std::optional<platform::Database> db_;
};

}  // namespace items::ui
