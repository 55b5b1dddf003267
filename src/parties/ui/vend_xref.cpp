/*
 * Lists the Inventory_Xref rows for the item number typed on the item master and edits them in a
 * grid. shownItem turns the item box's text into a number, or nothing when it does not read as
 * valid. readList passes that number, or null, as the query's parameter. New rows are allowed only
 * when an item number reads as valid, and each new row is given that number. lookupVendor writes a
 * picked vendor into a row, stores it and reads the list again.
 */
#include "parties/ui/vend_xref.h"

#include "parties/party_numbers.h"
#include "parties/reference_tables.h"
#include "parties/ui/frm_data_sel.h"
#include "platform/db.h"
#include "platform/ui/recordset_model.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace parties::ui {

using platform::ui::GridColumn;

namespace {

std::optional<std::int32_t> shownItem(const QString& item)
{
    // Only an entry that readNumberEntry reports as Valid gives a number. Any other kind gives
    // nothing.
    const NumberEntry entry = readNumberEntry(item.toStdString());
    if (entry.kind != NumberEntry::Kind::Valid)
        return std::nullopt;
    return entry.number;
}

}  // namespace

VendXref::VendXref(const QString& item, const QString& description, QWidget* parent)
    : GridScreen("VendXref", QString::fromStdString(vendorXrefCaption(description.toStdString())), true, parent),
      item_(item)
{
    grid_->setColumns({GridColumn{"Item #", "Item_Number", platform::DisplayFormat::Text, true, true},
                       GridColumn{"Vendor #", "Vendor", platform::DisplayFormat::Text, false, false, 8},
                       GridColumn{"Vendor Name", "VendorName", platform::DisplayFormat::Text, true, false, 30},
                       GridColumn{"Vendor Item #", "Vendor_Item", platform::DisplayFormat::Text, false, false, 20}});
    readList();
    // Without an item shown there is nothing to enter rows for.
    grid_->setAllowAddNew(shownItem(item_).has_value());
    // item_ never changes after construction, so every new row gets the same item number the list
    // was read with.
    grid_->setOnAddNew([this](int row) { grid_->setCell(row, "Item_Number", platform::Value(*shownItem(item_))); });
    placeGrid(true);

    auto* buttons = new QHBoxLayout;
    layout()->addLayout(buttons);
    cmdVendLook = shell::ui::namedButton(this, "cmdVendLook", "Lookup Vendor");
    cmdOK = shell::ui::namedButton(this, "cmdOK", "OK");
    cmdOK->setDefault(true);
    buttons->addWidget(cmdVendLook);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    connect(cmdVendLook, &QPushButton::clicked, this, &VendXref::lookupVendor);
    connect(cmdOK, &QPushButton::clicked, this, &VendXref::closeScreen);
}

void VendXref::readList()
{
    const auto item = shownItem(item_);
    grid_->setQuery(*db_, vendorXrefQuery(), {item ? platform::Value(*item) : platform::Value::null()},
                    platform::QueryOptions().updating("Inventory_Xref"));
}

void VendXref::lookupVendor()
{
    QString vendor;
    {
        // The range form lives only inside this block, so it is destroyed before the grid changes.
        frmDataSel ranges(this);
        ranges.lookup(SelectionRange::Vendor);
        vendor = ranges.txtFromVend->text();
    }
    int row = DBGrid1->currentIndex().row();
    // With no current cell, the row chosen is the pending row, or else the row after the stored
    // ones. For example, with 3 stored rows and none pending it is row 3, the empty last row.
    if (row < 0)
        row = grid_->hasPendingRow() ? grid_->pendingRow() : grid_->rowCountStored();
    // A row past the grid's end, or a cell that cannot be set, stops the lookup without storing
    // anything.
    if (row >= grid_->rowCount() || !grid_->setCell(row, "Vendor", platform::Value(vendor.toStdString())))
        return;
    // The list is read again only after the row is stored, so the grid then shows what the query
    // returns for it.
    if (grid_->storePendingRow())
        readList();
}

}  // namespace parties::ui
