/*
 * Shows the Inventory_Specials rows of one item in a grid and lets the user add or delete that
 * item's special price. The constructor builds the menu, the grid columns and the buttons, then
 * loads the rows of item_ through an updating query on Inventory_Specials. Whether a stored row
 * exists decides which of Add and Delete is enabled, so the buttons allow at most one special per
 * item. Add and delete both store the grid's pending edit first, change the table through helper
 * functions, reread the rows and then swap the two buttons. OK rereads and accepts; Exit rejects.
 */
#include "items/ui/inv_promo.h"

#include "items/dormant_editors.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/ui/recordset_model.h"
#include "shell/globals.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace items::ui {

using platform::DisplayFormat;
using platform::Value;
using platform::ui::GridColumn;

InvPromo::InvPromo(std::int32_t item, const std::string& description, QWidget* parent)
    : GridDialog(parent), item_(item)
{
    setObjectName("InvPromo");
    setWindowTitle(QString::fromStdString("Promotional Pricing for: " + description));

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    file->setObjectName("mnuFile");
    mnuExit = file->addAction("E&xit");
    mnuExit->setObjectName("mnuExit");
    mnuExit->setShortcut(QKeySequence("Ctrl+X"));
    menuBar->addMenu("&Help")->setObjectName("mnuHelp");

    model_->setColumns({
        {"Item #", "Item_Number", DisplayFormat::Text, true, true},
        {"Starting Date", "Start_Date", DisplayFormat::Date},
        {"Ending Date", "End_Date", DisplayFormat::Date},
        {"Price per Unit", "Price", DisplayFormat::Currency},
        {"Limit on # of Units", "Units_Limit"},
        {"Unlimited Quantities?", "Unlimited", DisplayFormat::YesNo},
        {"Subtract Price from List?", "Subtract_From_List", DisplayFormat::YesNo},
    });
    // The grid has no new-row line, so the only way to create a row is addPromotion.
    model_->setAllowAddNew(false);
    attachGrid();

    lblNote = new QLabel("To set Yes/No fields:   0 = No   1 = Yes", this);
    lblNote->setObjectName("lblNote");
    cmdDelete = new QPushButton("&Delete Promotion", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdAdd = new QPushButton("&Add New Promotion", this);
    cmdAdd->setObjectName("cmdAdd");
    cmdOK = new QPushButton("O&K", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdAdd);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(DBGrid1);
    layout->addWidget(lblNote);
    layout->addLayout(buttons);
    setFixedSize(720, 260);

    connect(cmdAdd, &QPushButton::clicked, this, &InvPromo::addPromotion);
    connect(cmdDelete, &QPushButton::clicked, this, &InvPromo::deletePromotion);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        reread();
        accept();
    });
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);

    model_->setQuery(*db_,
                     "SELECT Inventory_Specials.rowid AS _rowid_, Inventory_Specials.* FROM Inventory_Specials "
                     "WHERE Item_Number = ? ORDER BY Inventory_Specials.rowid",
                     {Value(item_)}, platform::QueryOptions().updating("Inventory_Specials"));
    // For an item with no special, Add starts enabled and Delete disabled; with one stored row it
    // is the other way round.
    const bool has = model_->rowCountStored() > 0;
    cmdAdd->setEnabled(!has);
    cmdDelete->setEnabled(has);
}

void InvPromo::reread() { model_->refresh(); }

void InvPromo::addPromotion()
{
    // Any edit still pending in the grid is stored before the table is changed beneath it and
    // reread.
    model_->storePendingRow();
    // The new special is dated today; when the helper reports failure, the buttons and the grid
    // stay as they were.
    if (!addItemSpecial(*db_, item_, platform::today()))
        return;
    reread();
    cmdDelete->setEnabled(true);
    cmdAdd->setEnabled(false);
    DBGrid1->setFocus();
}

void InvPromo::deletePromotion()
{
    model_->storePendingRow();
    // Only the first row's End_Date goes into the question; with no stored row, the question is
    // built from a null date.
    const Value endDate = model_->rowCountStored() > 0 ? model_->value(0, "End_Date") : Value::null();
    if (!platform::messages().askYesNo(deleteSpecialQuestion(endDate, platform::today()), kConfirmDeleteTitle))
        return;
    // The delete works by item number, not by the grid row that is shown.
    deleteItemSpecials(*db_, item_);
    reread();
    cmdAdd->setEnabled(true);
    cmdDelete->setEnabled(false);
}

}  // namespace items::ui
