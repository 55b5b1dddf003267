/*
 * CustMain binds one Customer row's columns to its boxes through a Binder. The constructor opens
 * the database and builds the controls and menus. It then installs beforeStore as the binder's
 * validate hook, ties repositioning to showRowState, and finally sets the table. Three fields get
 * normalising rules, applied both when their box loses focus (eventFilter) and before any store
 * (beforeStore): the chain account, the state and the class-of-trade combo. The combo shows an
 * entry, while the hidden bound box Text6 holds the stored code. Each menu command runs a dialog
 * modally and then calls activate to set the focus and refresh the row state.
 */
#include "parties/ui/cust_main.h"

#include "parties/customer_fields.h"
#include "parties/party_lookups.h"
#include "parties/party_records.h"
#include "parties/party_reports.h"
#include "parties/ui/frm_cust_auth.h"
#include "parties/ui/frm_cust_sales.h"
#include "parties/ui/name_lookup.h"
#include "parties/ui/number_lookup.h"
#include "parties/ui/party_add.h"
#include "parties/ui/party_form.h"
#include "platform/db.h"
#include "platform/error_message.h"
#include "platform/report.h"
#include "platform/ui/binder.h"
#include "platform/ui/report_renderer.h"
#include "shell/format_routines.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "shell/ui/key_filter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties::ui {

using platform::ui::BinderAction;

namespace {

// A focus that leaves for another window or a menu is no leaving of the
// box: the box keeps the focus when the screen is active again.
bool leavesBox(QEvent* event)
{
    // Only a focus-out can be a leaving; every other event is passed on untouched.
    if (event->type() != QEvent::FocusOut)
        return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A switch to another window or an opened popup keeps the box's pending rule for a later, real
    // leaving.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

CustMain::CustMain(QWidget* parent) : QDialog(parent)
{
    makeMasterWindow(*this, "CustMain", "Customer Information");
    // Each CustMain opens its own connection on the main database path.
    db_ = std::make_unique<platform::Database>(shell::globals().mainDbPath);
    data_ = std::make_unique<platform::ui::Binder>(this);
    data_->setObjectName("Data1");
    buildControls();
    buildMenus();

    // The hook ignores the action and flag and always returns true, so no store is refused; it
    // only applies the leave rules first.
    data_->setValidate([this](BinderAction, bool) { return beforeStore(); });
    connect(data_.get(), &platform::ui::Binder::repositioned, this, &CustMain::showRowState);
    data_->guardClose(this);
    // Called after the boxes are bound and the hook is set, so the row loaded here fills bound
    // boxes.
    data_->setTable(*db_, "Customer");
    activate();
}

CustMain::~CustMain() = default;

void CustMain::buildControls()
{
    using shell::ui::namedLineEdit;
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    platform::ui::Binder& d = *data_;

    // Shown but never editable; a customer's number changes only by moving to another row.
    C_Number = boundBox(this, d, "C_Number", "C_Number", 10);
    C_Number->setEnabled(false);
    form->addRow("Number:", C_Number);
    C_NAME = boundBox(this, d, "C_NAME", "C_Name", 30);
    form->addRow("Name:", C_NAME);
    C_Address = boundBox(this, d, "C_Address", "C_Address", 25);
    form->addRow("Primary Address:", C_Address);
    C_CoName = boundBox(this, d, "C_CoName", "C_CoName", 25);
    form->addRow("Address Line 2:", C_CoName);
    C_City = boundBox(this, d, "C_City", "C_City", 25);
    C_State = boundBox(this, d, "C_State", "C_State", 2);
    C_Zip = boundBox(this, d, "C_Zip", "C_Zip", 10);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(C_City, 3);
    cityRow->addWidget(C_State, 1);
    cityRow->addWidget(C_Zip, 2);
    form->addRow("City/State/Zip:", cityRow);
    C_Phone = boundBox(this, d, "C_Phone", "C_Phone", 12);
    form->addRow("Phone:", C_Phone);
    C_Fax = boundBox(this, d, "C_Fax", "C_Fax", 12);
    form->addRow("Fax:", C_Fax);
    C_SalesTaxNumber = boundBox(this, d, "C_SalesTaxNumber", "C_SalesTaxNumber", 20);
    form->addRow("Sales Tax #:", C_SalesTaxNumber);
    C_CigtLicenseNumber = boundBox(this, d, "C_CigtLicenseNumber", "C_CigtLicenseNumber", 20);
    form->addRow("Cigt License #:", C_CigtLicenseNumber);
    Text5 = boundBox(this, d, "Text5", "C_StatementAccount", 6);
    // Only keys the shared numeric filter lets through reach the chain account box.
    shell::ui::KeyFilter::install(Text5, [](int key) { return shell::FilterNumericKey(key); });
    form->addRow("Chain Account Number:", Text5);

    // NoInsert keeps typed text out of the entry list, so entry indexes stay those of
    // kClassOfTradeEntries, which classOfTradeEntry returns.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : kClassOfTradeEntries)
        Combo1->addItem(entry);
    form->addRow("Class Of Trade:", Combo1);
    // Hidden box bound to C_ClassOfTrade: the binder reads and writes the code here, and the combo
    // is only the display of it.
    Text6 = boundBox(this, d, "Text6", "C_ClassOfTrade", 5);
    Text6->setVisible(false);
    // Picking an entry or typing both mark the combo changed, so beforeStore writes the code back
    // even if the focus never leaves.
    connect(Combo1, &QComboBox::activated, this, [this] { classOfTradeTyped_ = true; });
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { classOfTradeTyped_ = true; });

    Text1 = boundBox(this, d, "Text1", "C_AltNumber", 30);
    Text2 = boundBox(this, d, "Text2", "C_Terms", 12);
    // Both boxes are bound. The import type only decides which of C_AltNumber or C_Terms is shown
    // under the ALT label.
    const bool termsAreAlt = shell::globals().importType == kTermsAltNumberImportType;
    Text1->setVisible(!termsAreAlt);
    Text2->setVisible(termsAreAlt);
    auto* altRow = new QHBoxLayout;
    altRow->addWidget(Text1);
    altRow->addWidget(Text2);
    form->addRow("ALT Customer #:", altRow);

    Check1 = shell::ui::namedCheckBox(this, "Check1", "Accepts Promotions (MSA)");
    d.bind(Check1, "C_AuthorizedOnly");
    form->addRow(QString(), Check1);

    Text3 = new QPlainTextEdit(this);
    Text3->setObjectName("Text3");
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    d.bind(Text3, "C_Memo");
    form->addRow("Notes:", Text3);

    Command1 = shell::ui::namedButton(this, "Command1", "&Main Menu");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &CustMain::reject);

    // These four widgets report their focus loss to eventFilter. The combo and its line edit are
    // both watched because either may hold the focus.
    for (QWidget* w : {static_cast<QWidget*>(Text5), static_cast<QWidget*>(C_State), static_cast<QWidget*>(Combo1),
                       static_cast<QWidget*>(Combo1->lineEdit())})
        w->installEventFilter(this);
}

void CustMain::buildMenus()
{
    const MasterMenus m = addMasterMenus(
        *this, {"Customer", "mnuCustViewReports", "&Customer Listing"},
        {[this] { reject(); }, [this] { findByName(); }, [this] { findByNumber(); }, [this] { addCustomer(); },
         [this] { deleteCustomer(); }, [this] { customerListing(); }, [this] { itemTracking(); }});
    mnuFileExit = m.mnuFileExit;
    mnuEditFind = m.mnuEditFind;
    mnuFindNumber = m.mnuFindNumber;
    mnuEditAdd = m.mnuEditAdd;
    mnuEditDelete = m.mnuEditDelete;
    mnuCustViewReports = m.listing;
    mnuItmTrack = m.mnuItmTrack;
}

void CustMain::activate()
{
    // addFlag is set only after the add dialog closes with OK. The name box then gets the focus
    // once and the flag is cleared.
    if (addFlag) {
        C_NAME->setFocus();
        addFlag = false;
    } else {
        Command1->setFocus();
    }
    showRowState();
}

// The boxes edit a customer only while one is shown; the class-of-trade
// list shows the stored code's entry, or the code itself when no entry has
// it.
void CustMain::showRowState()
{
    // With no current row (an empty table), every editing box and Delete are disabled.
    const bool current = data_->hasCurrent();
    for (QWidget* w : std::initializer_list<QWidget*>{C_NAME, C_Address, C_CoName, C_City, C_State, C_Zip, C_Phone,
                                                      C_Fax, C_SalesTaxNumber, C_CigtLicenseNumber, Text3, Text5,
                                                      Combo1, Text1, Text2, Check1})
        w->setEnabled(current);
    mnuEditDelete->setEnabled(current);

    // A code matching an entry selects that index. An unknown code is shown as edit text with no
    // index, so it is not lost.
    const std::string code = s(Text6->text());
    if (const auto entry = classOfTradeEntry(code)) {
        Combo1->setCurrentIndex(static_cast<int>(*entry));
    } else {
        Combo1->setCurrentIndex(-1);
        Combo1->setEditText(q(code));
    }
    // The combo was set by code, not by the user, so any earlier typed mark is dropped for the new
    // row.
    classOfTradeTyped_ = false;
}

void CustMain::leaveClassOfTrade()
{
    // The combo's text is turned into a code and put in the bound hidden box, which is what gets
    // stored.
    Text6->setText(q(classOfTradeCode(s(Combo1->currentText()))));
    classOfTradeTyped_ = false;
}

void CustMain::leaveChainAccount()
{
    Text5->setText(q(normaliseChainAccount(s(Text5->text()))));
}

void CustMain::leaveState()
{
    C_State->setText(q(stateCode(s(C_State->text()))));
}

// Before the row is stored, the boxes with rules on leaving get them, as a
// menu command or a lookup may store the row while the focus is still in
// one of them.
bool CustMain::beforeStore()
{
    // The combo is written only when typed in; Text5 and C_State only when isModified reports an
    // edit. An untouched stored value is never rewritten.
    if (classOfTradeTyped_)
        leaveClassOfTrade();
    if (Text5->isModified())
        leaveChainAccount();
    if (C_State->isModified())
        leaveState();
    return true;
}

bool CustMain::eventFilter(QObject* watched, QEvent* event)
{
    if (leavesBox(event) && data_->hasCurrent()) {
        if (watched == Text5)
            leaveChainAccount();
        else if (watched == C_State)
            leaveState();
        else if ((watched == Combo1 || watched == Combo1->lineEdit()) && !Combo1->hasFocus())
            leaveClassOfTrade();
    }
    return QDialog::eventFilter(watched, event);
}

void CustMain::reject()
{
    // close() may refuse, leaving the screen open; otherwise the dialog closes.
    if (!data_->close())
        return;
    QDialog::reject();
}

void CustMain::findByName()
{
    // The lookup moves the binder itself, starting from the shown number; activate then refreshes
    // for whichever row it left current.
    C_Lookup lookup(*data_, C_Number->text(), this);
    lookup.exec();
    activate();
}

void CustMain::findByNumber()
{
    C_Lookupn lookup(*data_, this);
    lookup.exec();
    activate();
}

void CustMain::addCustomer()
{
    frmCustAdd add(*data_, *db_, this);
    add.exec();
    // Only an OK close sets addFlag, so activate puts the focus in the new customer's name.
    if (add.closedByOk())
        addFlag = true;
    activate();
}

void CustMain::deleteCustomer()
{
    // The shared delete routine is given the party kind and a callback that deletes the shown
    // customer's number in this database.
    deleteShownRow(*data_, Party::Customer, [this](std::int32_t number) { return runCustomerDelete(*db_, number); });
}

void CustMain::customerListing()
{
    // The pending edit is stored first so the report reads it. If storing fails, no report is run.
    if (!data_->storePending())
        return;
    platform::ReportRequest request;
    // Sorts the listing by customer name, ascending.
    request.setSortField(0, "+{customer.c_name}");
    request.reportFile = (shell::globals().dataPath / kCustomerListing).string();
    platform::ui::runReportOrShowError(request, *db_, this);
}

void CustMain::itemTracking()
{
    openItemTracking(this, 0);
    activate();
}

// The customer screens that read the customer from this screen's boxes.
template <class Screen>
void CustMain::showForCustomer()
{
    // The screen reads its customer from the two boxes passed in. A platform::Error from building
    // or running it is shown as a message, and activate runs in either case.
    try {
        Screen screen(C_Number, C_NAME, this);
        screen.exec();
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    activate();
}

void CustMain::showAuthorizedItems() { showForCustomer<frmCustAuth>(); }

void CustMain::showSalesHistory() { showForCustomer<frmCustSales>(); }

}  // namespace parties::ui
