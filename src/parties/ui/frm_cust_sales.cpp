/*
 * Builds the read-only customer sales history screen. It opens the main database read-only and
 * feeds one record set model into a grid without headers, under the sales column headings. The
 * constructor and each click on a period option call update, which reads the master's number box
 * again and queries the grid again for that period. The screen keeps a pointer to the master's
 * number box and reads it at every update, so that box must outlive the screen. The name box is
 * read only once.
 */
#include "parties/ui/frm_cust_sales.h"

#include "parties/party_numbers.h"
#include "parties/ui/grid_parts.h"
#include "parties/ui/party_form.h"
#include "parties/ui/sales_parts.h"
#include "platform/db.h"
#include "platform/ui/recordset_model.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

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

using shell::ui::namedAction;

frmCustSales::frmCustSales(const QLineEdit* number, const QLineEdit* name, QWidget* parent)
    : ButtonOnlyDialog(parent), number_(number)
{
    makeSalesWindow(*this, "frmCustSales", "Customer Sales History");
    db_ = std::make_unique<platform::Database>(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
    grid_ = std::make_unique<platform::ui::RecordSetModel>(this);
    grid_->setObjectName("Data1");

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuFileExit = namedAction(file, "mnuFileExit", "E&xit");
    QMenu* print = file->addMenu("&Print Sales Report");
    mnuInHouse = namedAction(print, "mnuInHouse", "In &House Version");
    mnuCustomer = namedAction(print, "mnuCustomer", "&Customer Version");
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    // The name is copied once here, so a later change in the master's name box does not reach this
    // label.
    Label6 = shell::ui::namedLabel(this, "Label6", name->text());
    layout->addWidget(Label6);
    layout->addLayout(salesHeadings(this, false));
    grid_->setColumns(salesColumns(false));
    // Adding, updating and deleting are all refused, so the grid stays a plain view of the query's
    // rows.
    grid_->setAllowAddNew(false);
    grid_->setAllowUpdate(false);
    grid_->setAllowDelete(false);
    DBGrid1 = namedGrid(this, "DBGrid1", *grid_, false);
    layout->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    // viewSalesFrame gets the addresses of Option2 and Option3 and fills them in, so these
    // pointers can be named and connected only after this call.
    bottom->addWidget(viewSalesFrame(this, {{&Option2, "Month-to-Date"}, {&Option3, "Year-to-Date"}}));
    Option2->setObjectName("Option2");
    Option3->setObjectName("Option3");
    bottom->addStretch();
    Command3 = shell::ui::namedButton(this, "Command3", "E&xit");
    bottom->addWidget(Command3);
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    // Each click reads the number box at that moment, so the period shown belongs to the customer
    // currently on the master.
    connect(Option2, &QRadioButton::clicked, this, [this] { UpdateCustomerMTD(number_->text()); });
    connect(Option3, &QRadioButton::clicked, this, [this] { UpdateCustomerYTD(number_->text()); });

    // Month-to-date is what the screen shows when it opens.
    UpdateCustomerMTD(number_->text());
}

frmCustSales::~frmCustSales() = default;

void frmCustSales::update(const QString& number, SalesPeriod period)
{
    // A box without a customer number lists nothing.
    const NumberEntry entry = readNumberEntry(number.toStdString());
    // The period query takes one parameter, the owner; an entry that is not Valid binds null there
    // instead of a number.
    const platform::Value owner =
        entry.kind == NumberEntry::Kind::Valid ? platform::Value(entry.number) : platform::Value::null();
    // The period chooses the query text, and salesPeriodTypes gives the column types the model
    // reads the rows with.
    grid_->setQuery(*db_, customerPeriodQuery(period), {owner},
                    platform::QueryOptions().withTypes(salesPeriodTypes()));
}

}  // namespace parties::ui
