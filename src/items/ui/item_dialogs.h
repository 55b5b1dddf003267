#pragma once
// Small dialogs of the item master. AltDesc ("Alternate Description"):
// the current item's alternate description, stored as the dialog closes.
// msaCatLookup ("MSA Category Code Lookup"): picks a code from the list
// file zr_categories.txt; msaCode holds the code picked, empty when none.
// PriceClass ("Item Classes") and SalesCat ("Sales Categories"): the
// classes and categories in a grid, edited in place, never added or
// deleted; an edited row is stored when the grid leaves it or the window
// closes.

#include "platform/database.h"
#include "platform/ui/recordset_model.h"
#include "shell/ui/form_parts.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace platform::ui {
class Binder;
}

namespace items::ui {

class AltDesc : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    AltDesc(std::int32_t item, QWidget* parent = nullptr);
    ~AltDesc() override;

    QLabel* lblDesc = nullptr;       // the item's description
    QLineEdit* Text1 = nullptr;      // AltDesc
    QPushButton* cmdOK = nullptr;    // "OK"

    // Stores the edit and closes; stays open when it cannot be stored.
    void ok();

private:
    std::optional<platform::Database> db_;
    std::unique_ptr<platform::ui::Binder> data_;
};

class msaCatLookup : public QDialog {
    Q_OBJECT

public:
    explicit msaCatLookup(QWidget* parent = nullptr);

    std::string fromWhere;  // the caller's tag
    std::string msaCode;    // the code picked; empty when none

    QListWidget* List1 = nullptr;
    QPushButton* cmdOK = nullptr;      // "OK"
    QPushButton* cmdCancel = nullptr;  // "Cancel"

    void ok();
};

// PriceClass and SalesCat, one design over two tables.
class ClassGrid : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    enum class Kind { ItemClasses, SalesCategories };
    explicit ClassGrid(Kind kind, QWidget* parent = nullptr);
    ~ClassGrid() override;

    QTableView* DBGrid1 = nullptr;
    QPushButton* cmdOK = nullptr;  // "&OK"

    platform::ui::RecordSetModel& Data1() { return model_; }

public slots:
    // However the window closes, the row being edited is stored first.
    void done(int result) override;

private:
    std::optional<platform::Database> db_;
    platform::ui::RecordSetModel model_;
};

}  // namespace items::ui
