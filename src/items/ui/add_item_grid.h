#pragma once
// addItemGrid ("Quick Item Add"): the SKU catalogue in a grid; the rows
// selected are added as items, numbered as the option chosen says (typed in
// addItemPrompt, the catalogue's number, or the next free number above the
// start number).

#include "items/grid_item_add.h"
#include "platform/ui/recordset_model.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace items::ui {

// The prompt of one row: its boxes filled from the catalogue row; "OK"
// hands back the checked answer, "Cancel" ends the run.
class addItemPrompt : public QDialog {
    Q_OBJECT

public:
    addItemPrompt(platform::Database& main, const PromptTexts& texts, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;  // "ITEM NUMBER:"
    QLineEdit* Text2 = nullptr;  // "Description:"
    QLineEdit* Text3 = nullptr;  // "Size:"
    QLineEdit* Text4 = nullptr;  // "Items per Unit:"
    QLineEdit* Text5 = nullptr;  // "MSA Cat Code:"
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "Cancel"

    std::optional<PromptAnswer> answer;  // after "OK"
    void ok();

private:
    platform::Database& main_;
};

class addItemGrid : public QDialog {
    Q_OBJECT

public:
    explicit addItemGrid(QWidget* parent = nullptr);
    ~addItemGrid() override;

    std::int64_t itemStart = 0;
    std::string msaCode;
    std::string fromWhere;
    bool earlyExit = false;

    QTableView* DBGrid1 = nullptr;
    QComboBox* cboProject = nullptr;
    QLineEdit* txtMSA = nullptr;
    QPushButton* Command3 = nullptr;  // "Lookup"
    QRadioButton* Option1 = nullptr;  // "Prompt for Item #"
    QRadioButton* Option2 = nullptr;  // "Use Grid Item #"
    QRadioButton* Option3 = nullptr;  // "Auto Assign Item #"
    QLabel* Label6 = nullptr;
    QPushButton* Command2 = nullptr;  // "Add Selected Items"
    QPushButton* Command1 = nullptr;  // "E&xit"
    QAction* mnuAll = nullptr;
    QAction* mnuClear = nullptr;
    QAction* mnuChangeNum = nullptr;

    platform::ui::RecordSetModel& grid() { return model_; }

    void addSelected();
    void changeStart();
    void lookup();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Numbering numbering() const;
    void showStart();
    void openCatalogue();

    std::optional<platform::Database> db_;
    std::optional<SkuCatalogue> skus_;
    platform::ui::RecordSetModel model_;
};

}  // namespace items::ui
