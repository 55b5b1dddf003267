/*
 * Shows the wand import screen: a read-only grid over the Temp table of the main database, with
 * buttons that apply the count file and add selected Temp rows to the inventory. Both actions run
 * through runShowingErrors, then refresh the grid and recompute whether the add button may be
 * pressed. This way the button follows what Temp holds after each step.
 */
#include "stock/ui/wand_inv.h"

#include "shell/ui/form_parts.h"
#include "shell/globals.h"
#include "stock/ui/stock_form_parts.h"
#include "stock/wand_import.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock::ui {

WandInv::WandInv(QWidget* parent) : QDialog(parent)
{
    setObjectName("WandInv");
    shell::ui::makeFixedDialog(*this, "Wand Inventory Import", true);

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    mnuFileExit = shell::ui::namedAction(file, "mnuFileExit", "E&xit", "Ctrl+X");

    auto* frame = new QGroupBox("Items Not Found In Inventory File", this);
    DBGrid1 = new QTableView(frame);
    DBGrid1->setObjectName("DBGrid1");
    (new QVBoxLayout(frame))->addWidget(DBGrid1);
    cmdInvOnHand = shell::ui::namedButton(this, "cmdInvOnHand", "&Update Inventory On Hand from Wand");
    cmdAdd = shell::ui::namedButton(this, "cmdAdd", "&Add All Items to Inventory File");
    cmdCountInv = shell::ui::namedButton(this, "cmdCountInv", "&Update Counted Inventory from Wand");
    cmdExit = shell::ui::namedButton(this, "cmdExit", "&Return to Inventory Menu");
    cmdExit->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdInvOnHand, cmdAdd, cmdCountInv, cmdExit})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    using platform::DisplayFormat;
    // The grid lists Temp's four columns; adding and editing are turned off, so rows change only
    // through the buttons.
    model_.setColumns({
        {"Item Number", "Item_Number", DisplayFormat::Text, true},
        {"UPC Number", "UPC_Number", DisplayFormat::Text, true, false, 14},
        {"Location", "Location", DisplayFormat::Text, true},
        {"Quantity Counted", "Qty", DisplayFormat::Text, true},
    });
    model_.setAllowAddNew(false);
    model_.setAllowUpdate(false);
    // db_ is opened here, before setTable reads Temp from it, and lives as long as the screen.
    db_.emplace(shell::globals().mainDbPath);
    model_.setTable(*db_, "Temp");
    model_.attach(DBGrid1);
    // Rows removed from the model also re-check the add button.
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &WandInv::enableAdd);

    connect(cmdInvOnHand, &QPushButton::clicked, this, &WandInv::cmdInvOnHand_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &WandInv::cmdAdd_Click);
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);
    enableAdd();
}

WandInv::~WandInv() = default;

void WandInv::enableAdd() { cmdAdd->setEnabled(model_.rowCountStored() > 0); }

void WandInv::cmdInvOnHand_Click()
{
    // A refused count file changes nothing: the button stays for another try.
    if (runShowingErrors([&] { importWandCount(*db_, shell::globals().dataPath); }))
        cmdInvOnHand->setEnabled(false);
    model_.refresh();
    enableAdd();
}

void WandInv::cmdAdd_Click()
{
    std::vector<std::int64_t> rows;
    // Each selected row's bookmark key is the Temp rowid that addWandItems looks up.
    for (const platform::Bookmark& b : model_.selectedBookmarks())
        rows.push_back(b.key);
    runShowingErrors([&] { addWandItems(*db_, rows); });
    // The grid is refreshed even when the add was refused, so it shows Temp as the database now
    // holds it.
    model_.refresh();
    enableAdd();
}

}  // namespace stock::ui
