/*
 * frmCustAuth edits one customer's authorized item list with two record sets. authorized_ is an
 * updatable query of the customer's authorized rows; items_ is a read-only list of items to pick
 * from. The customer number is read from the master's number box each time the list is queried.
 * The View menu switches which frame is shown, and the order radio buttons rebuild both queries.
 * Adding and deleting go straight to the database through the party routines. The selection is
 * then cleared, and the list is re-read at once after a delete or on the next authorized view
 * after an add.
 */
#include "parties/ui/frm_cust_auth.h"

#include "parties/party_numbers.h"
#include "parties/ui/grid_parts.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "platform/ui/recordset_model.h"
#include "schema/customer_tables.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace parties::ui {

using platform::DisplayFormat;
using platform::ui::GridColumn;

namespace {

std::vector<platform::Value> pickedItems(platform::ui::RecordSetModel& model)
{
    // Collects Item_Number for each selected bookmark that still maps to a row. A bookmark with
    // rowOf below 0 is skipped.
    std::vector<platform::Value> items;
    for (const platform::Bookmark& b : model.selectedBookmarks()) {
        const int row = model.rowOf(b);
        if (row >= 0)
            items.push_back(model.value(row, "Item_Number"));
    }
    return items;
}

}  // namespace

frmCustAuth::frmCustAuth(const QLineEdit* number, const QLineEdit* name, QWidget* parent)
    : QDialog(parent), number_(number)
{
    setObjectName("frmCustAuth");
    shell::ui::makeFixedDialog(*this, "Edit Authorized Item List", true);
    // Opens its own connection on the main database rather than the master's.
    db_ = std::make_unique<platform::Database>(shell::globals().mainDbPath);
    authorized_ = std::make_unique<platform::ui::RecordSetModel>(this);
    authorized_->setObjectName("Data1");
    items_ = std::make_unique<platform::ui::RecordSetModel>(this);
    items_->setObjectName("Data2");

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuAuthExit = file->addAction("E&xit");
    mnuAuthExit->setObjectName("mnuAuthExit");
    mnuAuthPrint = file->addAction("&Print Authorized List");
    mnuAuthPrint->setObjectName("mnuAuthPrint");
    QMenu* view = menuBar->addMenu("&View");
    mnuAuthorized = view->addAction("&Authorized List");
    mnuAuthorized->setObjectName("mnuAuthorized");
    mnuSelection = view->addAction("&Selection List");
    mnuSelection->setObjectName("mnuSelection");
    // The two View actions act as a pair; showAuthorized and showSelection set one checked and the
    // other unchecked.
    for (QAction* a : {mnuAuthorized, mnuSelection})
        a->setCheckable(true);
    mnuAuthorized->setChecked(true);
    menuBar->addMenu("&Help");
    connect(mnuAuthExit, &QAction::triggered, this, &frmCustAuth::exitScreen);
    connect(mnuAuthorized, &QAction::triggered, this, &frmCustAuth::showAuthorized);
    connect(mnuSelection, &QAction::triggered, this, &frmCustAuth::showSelection);

    auto* layout = new QGridLayout(this);
    layout->setMenuBar(menuBar);

    fraAuthorized = new QGroupBox("Authorized List", this);
    fraAuthorized->setObjectName("fraAuthorized");
    auto* authLayout = new QHBoxLayout(fraAuthorized);
    authorized_->setColumns({
        GridColumn{"Number", "Item_Number", DisplayFormat::Text, true, false, 8},
        GridColumn{"Description", "Description", DisplayFormat::Text, true, false, 30},
        GridColumn{"Price", "Item_Price", DisplayFormat::Currency, false, false, 10},
        GridColumn{"Retail", "Item_Retail", DisplayFormat::Currency, false, false, 10},
        GridColumn{"UPC Number", "Item_UPC", DisplayFormat::Text, false, false, 15},
    });
    // Rows are neither added nor removed through this grid; deletes go only through Command5 and
    // deleteSelected.
    authorized_->setAllowAddNew(false);
    authorized_->setAllowDelete(false);
    DBGrid1 = namedGrid(fraAuthorized, "DBGrid1", *authorized_);
    authLayout->addWidget(DBGrid1, 1);
    auto* authButtons = new QVBoxLayout;
    authLayout->addLayout(authButtons);
    Command5 = shell::ui::namedButton(fraAuthorized, "Command5", "&Delete Selected Records");
    Command6 = shell::ui::namedButton(fraAuthorized, "Command6", "&Clear");
    Command4 = shell::ui::namedButton(fraAuthorized, "Command4", "E&xit");
    for (QPushButton* b : {Command5, Command6, Command4})
        authButtons->addWidget(b);
    authButtons->addStretch();

    fraSelection = new QGroupBox("Selection List", this);
    fraSelection->setObjectName("fraSelection");
    auto* selLayout = new QVBoxLayout(fraSelection);
    items_->setColumns({
        GridColumn{"Number", "Item_Number", DisplayFormat::Text, true, false, 8},
        GridColumn{"Description", "Description", DisplayFormat::Text, true, false, 30},
        GridColumn{"Size", "Size", DisplayFormat::Text, true, false, 8},
        GridColumn{"Retail", "Retail1", DisplayFormat::Currency, true, false, 10},
    });
    DBGrid2 = namedGrid(fraSelection, "DBGrid2", *items_);
    selLayout->addWidget(DBGrid2, 1);
    auto* selButtons = new QHBoxLayout;
    selLayout->addLayout(selButtons);
    Command2 = shell::ui::namedButton(fraSelection, "Command2", "&Add Selected Item(s) to Authorized List");
    Command3 = shell::ui::namedButton(fraSelection, "Command3", "&Clear");
    Command1 = shell::ui::namedButton(fraSelection, "Command1", "E&xit");
    for (QPushButton* b : {Command2, Command3, Command1})
        selButtons->addWidget(b);

    auto* order = new QGroupBox("View List:", this);
    auto* orderLayout = new QVBoxLayout(order);
    Option1_0 = new QRadioButton("Sort Number Order", order);
    Option1_0->setObjectName("Option1_0");
    Option1_1 = new QRadioButton("Alphabetic Order", order);
    Option1_1->setObjectName("Option1_1");
    orderLayout->addWidget(Option1_0);
    orderLayout->addWidget(Option1_1);
    Option1_0->setChecked(true);
    lblInstructions = shell::ui::namedLabel(this, "lblInstructions", "Instructions:");
    lblSelection = shell::ui::namedLabel(this, "lblSelection", "Selection Instructions");

    // Both frames share the top row. showAuthorized and showSelection keep exactly one of them,
    // and its label, visible.
    layout->addWidget(fraAuthorized, 0, 0, 1, 2);
    layout->addWidget(lblSelection, 0, 0);
    layout->addWidget(fraSelection, 0, 1);
    layout->addWidget(order, 1, 0);
    layout->addWidget(lblInstructions, 1, 1);
    layout->setColumnStretch(1, 1);

    // Each action button starts disabled and is enabled by its model's selectionChanged only while
    // at least one row is selected.
    Command2->setEnabled(false);
    Command5->setEnabled(false);
    connect(Command2, &QPushButton::clicked, this, &frmCustAuth::addSelected);
    connect(Command5, &QPushButton::clicked, this, &frmCustAuth::deleteSelected);
    connect(Command3, &QPushButton::clicked, this, [this] {
        Command2->setEnabled(false);
        items_->clearSelection();
    });
    connect(Command6, &QPushButton::clicked, this, [this] {
        Command5->setEnabled(false);
        authorized_->clearSelection();
    });
    connect(Command1, &QPushButton::clicked, this, &frmCustAuth::exitScreen);
    connect(Command4, &QPushButton::clicked, this, &QDialog::accept);
    connect(items_.get(), &platform::ui::RecordSetModel::selectionChanged, this,
            [this] { Command2->setEnabled(!items_->selectedBookmarks().empty()); });
    connect(authorized_.get(), &platform::ui::RecordSetModel::selectionChanged, this,
            [this] { Command5->setEnabled(!authorized_->selectedBookmarks().empty()); });
    connect(Option1_0, &QRadioButton::clicked, this, [this] { setOrder(AuthorizedOrder::SortNumber); });
    connect(Option1_1, &QRadioButton::clicked, this, [this] { setOrder(AuthorizedOrder::Alphabetic); });
    authorized_->guardClose(this);

    // order_ is still its initial value here, so both lists start in the same order as the checked
    // radio button.
    items_->setQuery(*db_, itemSelectionQuery(order_));
    items_->setAllowAddNew(false);
    items_->setAllowUpdate(false);
    items_->setAllowDelete(false);
    readAuthorized();
    setWindowTitle("Authorized Items:  " + name->text());
    showAuthorized();
}

frmCustAuth::~frmCustAuth() = default;

void frmCustAuth::readAuthorized()
{
    // The typed number is parsed. Anything but a valid number binds a null parameter instead of a
    // customer number.
    const NumberEntry entry = readNumberEntry(number_->text().toStdString());
    const platform::Value customer =
        entry.kind == NumberEntry::Kind::Valid ? platform::Value(entry.number) : platform::Value::null();
    // updating names kCustAuthorized as the table the grid's edits are written to.
    authorized_->setQuery(*db_, authorizedListQuery(order_), {customer},
                          platform::QueryOptions().updating(schema::kCustAuthorized));
}

void frmCustAuth::setOrder(AuthorizedOrder order)
{
    order_ = order;
    (order == AuthorizedOrder::Alphabetic ? Option1_1 : Option1_0)->setChecked(true);
    items_->setQuery(*db_, itemSelectionQuery(order_));
    readAuthorized();
}

void frmCustAuth::showAuthorized()
{
    fraSelection->hide();
    lblSelection->hide();
    fraAuthorized->show();
    lblInstructions->show();
    mnuAuthorized->setChecked(true);
    mnuSelection->setChecked(false);
    readAuthorized();
}

void frmCustAuth::showSelection()
{
    // A pending grid edit is stored before the authorized grid is hidden, so it is not left
    // unsaved behind the other frame.
    if (authorized_->hasPendingRow())
        authorized_->storePendingRow();
    fraAuthorized->hide();
    lblInstructions->hide();
    lblSelection->show();
    fraSelection->show();
    mnuSelection->setChecked(true);
    mnuAuthorized->setChecked(false);
}

// Items already on the list are skipped without a message; the list shows
// the new rows when the authorized view is chosen again.
void frmCustAuth::addSelected()
{
    // On a refusal the message is shown and the selection is kept, so the user can retry.
    const AuthorizedAdd result = addAuthorizedItems(*db_, number_->text().toStdString(), pickedItems(*items_));
    if (result.refusal) {
        platform::messages().show(*result.refusal);
        return;
    }
    items_->clearSelection();
}

void frmCustAuth::deleteSelected()
{
    // Nothing is deleted unless the user answers Yes.
    if (platform::messages().show(confirmAuthorizedDelete()) != platform::Answer::Yes)
        return;
    // The customer number is resolved again from the box. A refusal stops the delete before any
    // row is touched.
    const AuthorizedCustomer customer = authorizedCustomer(*db_, number_->text().toStdString());
    if (customer.refusal) {
        platform::messages().show(*customer.refusal);
        return;
    }
    // The items are taken before the pending row is cancelled and the selection is cleared, since
    // clearing empties the picked list.
    const std::vector<platform::Value> items = pickedItems(*authorized_);
    // A pending edit is discarded, not stored, before its rows may be removed.
    authorized_->cancelPendingRow();
    deleteAuthorizedItems(*db_, customer.number, items);
    authorized_->clearSelection();
    // Re-read so the grid drops the deleted rows at once.
    readAuthorized();
}

void frmCustAuth::exitScreen()
{
    // A pending grid edit is stored before the dialog is accepted.
    if (authorized_->hasPendingRow())
        authorized_->storePendingRow();
    accept();
}

}  // namespace parties::ui
