#include "parties/ui/frm_cust_sales.h"

#include "parties/party_numbers.h"
#include "parties/ui/grid_parts.h"
#include "platform/db.h"
#include "platform/ui/recordset_model.h"
#include "shell/globals.h"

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

frmCustSales::frmCustSales(const QLineEdit* number, const QLineEdit* name, QWidget* parent)
    : ButtonOnlyDialog(parent), number_(number)
{
    setObjectName("frmCustSales");
    shell::ui::makeFixedDialog(*this, "Customer Sales History", false);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    db_ = std::make_unique<platform::Database>(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
    grid_ = std::make_unique<platform::ui::RecordSetModel>(this);
    grid_->setObjectName("Data1");

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuFileExit = file->addAction("E&xit");
    mnuFileExit->setObjectName("mnuFileExit");
    QMenu* print = file->addMenu("&Print Sales Report");
    mnuInHouse = print->addAction("In &House Version");
    mnuInHouse->setObjectName("mnuInHouse");
    mnuCustomer = print->addAction("&Customer Version");
    mnuCustomer->setObjectName("mnuCustomer");
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    Label6 = shell::ui::namedLabel(this, "Label6", name->text());
    layout->addWidget(Label6);
    auto* headings = new QHBoxLayout;
    layout->addLayout(headings);
    for (const char* caption : {"Category", "Sales", "Cost", "Profit", "% Profit"})
        headings->addWidget(new QLabel(caption, this));

    grid_->setColumns({
        GridColumn{"", "Sales_Category", DisplayFormat::Text, true, true},
        GridColumn{"Category", "Category_Desc", DisplayFormat::Text, true, false, 20},
        GridColumn{"Sales", "SalesTot", DisplayFormat::Currency, true, false, 12},
        GridColumn{"Cost", "CostTot", DisplayFormat::Currency, true, false, 12},
        GridColumn{"Profit", "Expr1", DisplayFormat::Currency, true, false, 12},
        GridColumn{"% Profit", "Expr2", DisplayFormat::Percent2, true, false, 9},
    });
    grid_->setAllowAddNew(false);
    grid_->setAllowUpdate(false);
    grid_->setAllowDelete(false);
    DBGrid1 = namedGrid(this, "DBGrid1", *grid_, false);
    layout->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    auto* frame = new QGroupBox("View Sales:", this);
    auto* options = new QVBoxLayout(frame);
    Option2 = new QRadioButton("Month-to-Date", frame);
    Option2->setObjectName("Option2");
    Option3 = new QRadioButton("Year-to-Date", frame);
    Option3->setObjectName("Option3");
    options->addWidget(Option2);
    options->addWidget(Option3);
    Option2->setChecked(true);
    bottom->addWidget(frame);
    bottom->addStretch();
    Command3 = shell::ui::namedButton(this, "Command3", "E&xit");
    bottom->addWidget(Command3);
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    connect(Option2, &QRadioButton::clicked, this, [this] { UpdateCustomerMTD(number_->text()); });
    connect(Option3, &QRadioButton::clicked, this, [this] { UpdateCustomerYTD(number_->text()); });

    UpdateCustomerMTD(number_->text());
}

frmCustSales::~frmCustSales() = default;

void frmCustSales::update(const QString& number, SalesPeriod period)
{
    // A box without a customer number lists nothing.
    const NumberEntry entry = readNumberEntry(number.toStdString());
    const platform::Value owner =
        entry.kind == NumberEntry::Kind::Valid ? platform::Value(entry.number) : platform::Value::null();
    grid_->setQuery(*db_, customerPeriodQuery(period), {owner},
                    platform::QueryOptions().withTypes(salesPeriodTypes()));
}

}  // namespace parties::ui
