/*
 * Vendor master screen. buildControls binds each box to a Vendor column through one Binder.
 * buildMenus wires the shared master menus to this screen's handlers. The binder's repositioned
 * signal runs showRowState, which enables the edit boxes and Delete only while there is a current
 * row. The find, add and item tracking handlers run modal dialogs that are handed the binder or
 * the database, then call activate to restore the focus and row state. Leaving through mainMenu
 * needs the binder to close first.
 */
#include "parties/ui/vend_main.h"

#include "parties/party_records.h"
#include "parties/ui/name_lookup.h"
#include "parties/ui/number_lookup.h"
#include "parties/ui/party_add.h"
#include "parties/ui/party_form.h"
#include "platform/db.h"
#include "platform/ui/binder.h"
#include "shell/format_routines.h"
#include "shell/globals.h"
#include "shell/ui/key_filter.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties::ui {


VendMain::VendMain(QWidget* parent) : ButtonOnlyDialog(parent)
{
    makeMasterWindow(*this, "VendMain", "Vendor Information");
    setEscapeCloses(false);  // "&Main Menu" is no cancel button
    db_ = std::make_unique<platform::Database>(shell::globals().mainDbPath);
    data_ = std::make_unique<platform::ui::Binder>(this);
    data_->setObjectName("Data1");
    // The controls and menus are built before the signal is connected and before setTable, because
    // showRowState uses both the boxes and mnuEditDelete.
    buildControls();
    buildMenus();
    connect(data_.get(), &platform::ui::Binder::repositioned, this, &VendMain::showRowState);
    data_->guardClose(this);
    data_->setTable(*db_, "Vendor");
    // activate runs showRowState itself, so the first state is set whatever setTable emits.
    activate();
}

VendMain::~VendMain() = default;

void VendMain::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    platform::ui::Binder& d = *data_;

    auto* vendorFrame = new QGroupBox("Vendor Information", this);
    vendorFrame->setObjectName("Frame1");
    auto* vendor = new QFormLayout(vendorFrame);
    // The number is bound but disabled. showRowState leaves it out of its list, so it stays
    // disabled for every row.
    C_Number = boundBox(vendorFrame, d, "C_Number", "Primary_Vendor", 10);
    C_Number->setEnabled(false);
    vendor->addRow("Number:", C_Number);
    C_NAME = boundBox(vendorFrame, d, "C_NAME", "V_Description", 30);
    vendor->addRow("Name:", C_NAME);
    C_CoName = boundBox(vendorFrame, d, "C_CoName", "V_Addr1", 25);
    vendor->addRow("Address:", C_CoName);
    C_Address = boundBox(vendorFrame, d, "C_Address", "V_Addr2", 25);
    vendor->addRow(QString(), C_Address);
    C_City = boundBox(vendorFrame, d, "C_City", "V_City", 25);
    C_State = boundBox(vendorFrame, d, "C_State", "V_State", 2);
    C_Zip = boundBox(vendorFrame, d, "C_Zip", "V_Zip", 10);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(C_City, 3);
    cityRow->addWidget(C_State, 1);
    cityRow->addWidget(C_Zip, 2);
    vendor->addRow("City/State/Zip:", cityRow);
    C_Phone = boundBox(vendorFrame, d, "C_Phone", "V_Phone", 12);
    vendor->addRow("Phone:", C_Phone);
    C_Fax = boundBox(vendorFrame, d, "C_Fax", "V_Fax", 12);
    vendor->addRow("Fax:", C_Fax);
    Text6 = boundBox(vendorFrame, d, "Text6", "V_Terms", 20);
    vendor->addRow("Terms:", Text6);
    layout->addWidget(vendorFrame);

    auto* brokerFrame = new QGroupBox("Broker Information", this);
    brokerFrame->setObjectName("Frame2");
    auto* broker = new QFormLayout(brokerFrame);
    C_Truck = boundBox(brokerFrame, d, "C_Truck", "V_Broker", 25);
    broker->addRow("Broker:", C_Truck);
    C_DaysTilDue = boundBox(brokerFrame, d, "C_DaysTilDue", "V_Broker_Rep", 25);
    broker->addRow("Broker Rep:", C_DaysTilDue);
    C_Stop = boundBox(brokerFrame, d, "C_Stop", "V_Broker_Phone", 12);
    broker->addRow("Broker Phone:", C_Stop);
    Text1 = boundBox(brokerFrame, d, "Text1", "V_Broker_Fax", 12);
    broker->addRow("Broker Fax:", Text1);
    layout->addWidget(brokerFrame);

    auto* other = new QFormLayout;
    Text4 = boundBox(this, d, "Text4", "V_EFT", 1);
    other->addRow("EFT Number:", Text4);
    Text5 = boundBox(this, d, "Text5", "V_AccountNumber", 20);
    other->addRow("Account Number:", Text5);
    C_SalesTaxNumber = boundBox(this, d, "C_SalesTaxNumber", "V_MinOrder_Weight", 0);
    other->addRow("Minimum Order - Weight:", C_SalesTaxNumber);
    C_CigtLicenseNumber = boundBox(this, d, "C_CigtLicenseNumber", "V_MinOrder_Dollars", 0);
    other->addRow("Minimum Order - Dollars", C_CigtLicenseNumber);
    C_SalesTaxCode = boundBox(this, d, "C_SalesTaxCode", "V_MinOrder_Cases", 20);
    other->addRow("Minimum Order - Cases", C_SalesTaxCode);
    // Each key typed into the three minimum-order boxes goes through FilterNumericKey.
    for (QLineEdit* box : {C_SalesTaxNumber, C_CigtLicenseNumber, C_SalesTaxCode})
        shell::ui::KeyFilter::install(box, [](int key) { return shell::FilterNumericKey(key); });
    // The notes editor is created and bound here by hand rather than through boundBox, and its
    // scroll bar is always shown.
    Text3 = new QPlainTextEdit(this);
    Text3->setObjectName("Text3");
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    d.bind(Text3, "V_Comment");
    other->addRow("Notes:", Text3);
    layout->addLayout(other);

    Command1 = shell::ui::namedButton(this, "Command1", "&Main Menu");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &VendMain::mainMenu);
}

void VendMain::buildMenus()
{
    // The vendor listing has no report behind it: its entry does nothing.
    const MasterMenus m = addMasterMenus(
        *this, {"Vendor", "mnuVendViewReports", "&Vendor Listing", true},
        {[this] { mainMenu(); }, [this] { findByName(); }, [this] { findByNumber(); }, [this] { addVendor(); },
         [this] { deleteVendor(); }, {}, [this] { itemTracking(); }});
    // The actions are kept in members, and showRowState uses mnuEditDelete to match the row state.
    mnuFileExit = m.mnuFileExit;
    mnuEditFind = m.mnuEditFind;
    mnuFindNumber = m.mnuFindNumber;
    mnuEditAdd = m.mnuEditAdd;
    mnuEditDelete = m.mnuEditDelete;
    mnuVendViewReports = m.listing;
    mnuItmTrack = m.mnuItmTrack;
}

void VendMain::activate()
{
    // Focus goes to Main Menu first, then the boxes and Delete are set for the current row.
    Command1->setFocus();
    showRowState();
}

void VendMain::showRowState()
{
    // Without a current row, every edit box and Delete is disabled.
    const bool current = data_->hasCurrent();
    for (QWidget* w : std::initializer_list<QWidget*>{
             C_NAME, C_CoName, C_Address, C_City, C_State, C_Zip, C_Phone, C_Fax, Text6, C_Truck, C_DaysTilDue, C_Stop,
             Text1, Text4, Text5, C_SalesTaxNumber, C_CigtLicenseNumber, C_SalesTaxCode, Text3})
        w->setEnabled(current);
    mnuEditDelete->setEnabled(current);
}

void VendMain::mainMenu()
{
    // When the binder refuses to close, the screen stays open.
    if (!data_->close())
        return;
    accept();
}

void VendMain::findByName()
{
    // The lookup is handed the binder and the number now shown, and whereFrom is set before it
    // runs.
    V_Lookup lookup(this, data_.get(), C_Number->text());
    lookup.whereFrom = 0;
    lookup.exec();
    activate();
}

void VendMain::findByNumber()
{
    V_Lookupn lookup(*data_, this);
    lookup.exec();
    activate();
}

void VendMain::addVendor()
{
    frmVendAdd add(*data_, *db_, this);
    add.exec();
    activate();
}

void VendMain::deleteVendor()
{
    // deleteShownRow is handed a callback that runs runVendorDelete on this screen's database for
    // the number it is given.
    deleteShownRow(*data_, Party::Vendor, [this](std::int32_t number) { return runVendorDelete(*db_, number); });
}

void VendMain::itemTracking()
{
    // After item tracking returns, activate restores the focus and the row state.
    openItemTracking(this, 2);
    activate();
}

}  // namespace parties::ui
