/*
 * Edits the quantity-discount breakpoints of one item (Inventory_QtyDiscounts) in a grid. The rows
 * come from qtyDiscountQuery for nItem through an updating query, and a hook stamps nItem on every
 * row the user adds. The grid selection drives the enabled state of the delete button and of the
 * Delete menu entry. Deleting removes the selected rows after a confirmation, and re-sorting
 * stores the pending edit and reloads the rows in the query's order. OK accepts and Exit rejects.
 */
#include "items/ui/inv_qty_disc.h"

#include "items/dormant_editors.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/ui/recordset_model.h"
#include "shell/globals.h"
#include "shell/trim.h"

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

InvQtyDisc::InvQtyDisc(std::int32_t item, const std::string& description, QWidget* parent)
    : GridDialog(parent), nItem(item)
{
    setObjectName("InvQtyDisc");
    setWindowTitle("Quantity Discounts");

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuExit = file->addAction("E&xit");
    mnuExit->setObjectName("mnuExit");
    mnuExit->setShortcut(QKeySequence("Ctrl+X"));
    QMenu* edit = menuBar->addMenu("&Edit");
    mnuDelete = edit->addAction("&Delete");
    mnuDelete->setObjectName("mnuDelete");
    mnuSort = edit->addAction("&Re-Sort Table");
    mnuSort->setObjectName("mnuSort");
    mnuSort->setShortcut(QKeySequence("Ctrl+R"));
    menuBar->addMenu("&Help");

    // Blanks are trimmed from the description, and the item's name goes on a second line under the
    // caption.
    lblTitle = new QLabel(QString::fromStdString("Quantity Discounts for \n" + std::string(shell::trimBlanks(description))), this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    model_->setColumns({
        {"Break Quantity", "BreakQty"},
        {"Discount %", "BreakDiscount", DisplayFormat::Percent2},
        {"Item #", "Item_Number", DisplayFormat::Text, true, true},
    });
    // Each new grid row receives the item's number as soon as it is added, so a breakpoint belongs
    // to this item without the user typing the number.
    model_->setOnAddNew([this](int row) { model_->setCell(row, "Item_Number", Value(nItem)); });
    attachGrid();

    cmdDelete = new QPushButton("&Delete Breakpoint(s)", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdSort = new QPushButton("&Re-Sort Table", this);
    cmdSort->setObjectName("cmdSort");
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdSort);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(lblTitle);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);
    setFixedSize(420, 320);

    connect(model_, &platform::ui::RecordSetModel::selectionChanged, this, &InvQtyDisc::selectionChanged);
    connect(cmdDelete, &QPushButton::clicked, this, &InvQtyDisc::deleteBreakpoints);
    connect(mnuDelete, &QAction::triggered, this, &InvQtyDisc::deleteBreakpoints);
    connect(cmdSort, &QPushButton::clicked, this, &InvQtyDisc::resort);
    connect(mnuSort, &QAction::triggered, this, &InvQtyDisc::resort);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);

    model_->setQuery(*db_, qtyDiscountQuery(), {Value(nItem)},
                     platform::QueryOptions().updating("Inventory_QtyDiscounts"));
    // Called once by hand after loading, so the delete controls match the empty starting selection
    // instead of keeping their default enabled state.
    selectionChanged();
}

void InvQtyDisc::selectionChanged()
{
    const bool any = !model_->selectedBookmarks().empty();
    cmdDelete->setEnabled(any);
    mnuDelete->setEnabled(any);
}

void InvQtyDisc::deleteBreakpoints()
{
    // The controls are disabled when nothing is selected, but this check also stops direct calls
    // from asking a pointless question.
    if (model_->selectedBookmarks().empty())
        return;
    if (!platform::messages().askYesNo(kDeleteBreakpointsQuestion, kConfirmDeleteTitle))
        return;
    // Each bookmark is turned into a row index only when its row is deleted. For example, if rows
    // 1 and 3 are selected and row 1 is removed, the second record has moved to row 2 and rowOf
    // finds it there by its bookmark. A negative row skips that bookmark.
    const auto selected = model_->selectedBookmarks();
    for (const auto& bookmark : selected) {
        const int row = model_->rowOf(bookmark);
        if (row >= 0)
            model_->deleteRow(row);
    }
    // The deleted rows leave the selection empty, and selectionChanged then disables both delete
    // controls.
    model_->clearSelection();
    selectionChanged();
}

void InvQtyDisc::resort()
{
    // The typed edit is stored first so that the refresh keeps it and puts it in its sorted place.
    model_->storePendingRow();
    model_->refresh();
}

}  // namespace items::ui
