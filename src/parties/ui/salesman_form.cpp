#include "parties/ui/salesman_form.h"

#include "parties/ui/grid_parts.h"
#include "platform/db.h"
#include "platform/ui/binder.h"
#include "platform/ui/recordset_model.h"
#include "schema/customer_tables.h"
#include "shell/globals.h"

#include <QCloseEvent>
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

SalesmanForm::SalesmanForm(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("SalesmanForm");
    shell::ui::makeFixedDialog(*this, "Salesperson Information ", false);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    db_ = std::make_unique<platform::Database>(shell::globals().mainDbPath);
    data_ = std::make_unique<platform::ui::Binder>(this);
    data_->setObjectName("Data1");
    grid_ = std::make_unique<platform::ui::RecordSetModel>(this);
    grid_->setObjectName("Data2");

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuFileExit = file->addAction("&Main Menu");
    mnuFileExit->setObjectName("mnuFileExit");
    mnuPrint = file->addAction("&Print Sales Report");
    mnuPrint->setObjectName("mnuPrint");
    connect(mnuFileExit, &QAction::triggered, this, &SalesmanForm::exitScreen);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    auto* who = new QHBoxLayout;
    layout->addLayout(who);
    who->addWidget(new QLabel("Salesperson:", this));
    Text1 = shell::ui::namedLineEdit(this, "Text1");
    Text1->setEnabled(false);
    Text1->setReadOnly(true);
    Text2 = shell::ui::namedLineEdit(this, "Text2", 30);
    who->addWidget(Text1, 1);
    who->addWidget(Text2, 4);

    auto* headings = new QHBoxLayout;
    layout->addLayout(headings);
    for (const char* caption : {"Category", "Sales", "Cost", "Profit", "% Profit", "Commission\nRate"})
        headings->addWidget(new QLabel(caption, this));

    grid_->setColumns({
        GridColumn{"", "Sales_Category", DisplayFormat::Text, true, true},
        GridColumn{"Category", "Category_Desc", DisplayFormat::Text, true, false, 20},
        GridColumn{"Sales", "SalesTot", DisplayFormat::Currency, true, false, 12},
        GridColumn{"Cost", "CostTot", DisplayFormat::Currency, true, false, 12},
        GridColumn{"Profit", "Expr1", DisplayFormat::Currency, true, false, 12},
        GridColumn{"% Profit", "Expr2", DisplayFormat::Percent2, true, false, 9},
        GridColumn{"Commission Rate", "Commision_Rate", DisplayFormat::Percent2, false, false, 9},
    });
    grid_->setAllowAddNew(false);
    grid_->setAllowDelete(false);
    DBGrid1 = namedGrid(this, "DBGrid1", *grid_, false);
    auto* middle = new QHBoxLayout;
    layout->addLayout(middle);
    middle->addWidget(DBGrid1, 1);
    auto* note = new QLabel("Note:  Enter a commisson rate as a decimal (i.e.  .025 = 2.5%).   Rates will be "
                            "displayed as percentages.",
                            this);
    note->setWordWrap(true);
    note->setMaximumWidth(180);
    middle->addWidget(note);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    auto* frame = new QGroupBox("View Sales:", this);
    auto* options = new QVBoxLayout(frame);
    Option1 = new QRadioButton("Week-to-Date", frame);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("Month-to-Date", frame);
    Option2->setObjectName("Option2");
    Option3 = new QRadioButton("Year-to-Date", frame);
    Option3->setObjectName("Option3");
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        options->addWidget(o);
        connect(o, &QRadioButton::clicked, this, &SalesmanForm::refreshGrid);
    }
    Option1->setChecked(true);
    bottom->addWidget(frame);
    Command1 = shell::ui::namedButton(this, "Command1", "&Previous");
    Command2 = shell::ui::namedButton(this, "Command2", "&Next");
    Command3 = shell::ui::namedButton(this, "Command3", "E&xit");
    bottom->addStretch();
    for (QPushButton* b : {Command1, Command2, Command3})
        bottom->addWidget(b);
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &SalesmanForm::previous);
    connect(Command2, &QPushButton::clicked, this, &SalesmanForm::next);
    connect(Command3, &QPushButton::clicked, this, &SalesmanForm::exitScreen);

    data_->bind(Text1, "S_Number");
    data_->bind(Text2, "S_Desc");
    data_->setTable(*db_, schema::kSalesman, platform::TableOptions().byIndex("PrimaryKey"));
    UpdateSalesmanWTD(Text1->text());
}

SalesmanForm::~SalesmanForm() = default;

void SalesmanForm::update(const QString& number, SalesPeriod period)
{
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    grid_->setQuery(*db_, salesmanPeriodQuery(period), {ok ? platform::Value(n) : platform::Value::null()},
                    platform::QueryOptions().withTypes(salesPeriodTypes()).updating(schema::kSalesmanSalesHistory));
}

SalesPeriod SalesmanForm::chosenPeriod() const
{
    if (Option1->isChecked())
        return SalesPeriod::WeekToDate;
    if (Option2->isChecked())
        return SalesPeriod::MonthToDate;
    return SalesPeriod::YearToDate;
}

void SalesmanForm::refreshGrid()
{
    update(Text1->text(), chosenPeriod());
}

// The screen stops on salesperson 30 and on 1, whatever the table holds
// beyond them.
void SalesmanForm::next()
{
    Command1->setEnabled(true);
    if (!data_->moveNext())
        return;
    if (Text1->text().trimmed() == QString::number(kLastSalesperson)) {
        data_->moveLast();
        Command2->setEnabled(false);
    }
    refreshGrid();
}

void SalesmanForm::previous()
{
    Command2->setEnabled(true);
    if (!data_->movePrevious())
        return;
    if (Text1->text().trimmed() == QString::number(kFirstSalesperson)) {
        data_->moveFirst();
        Command1->setEnabled(false);
    }
    refreshGrid();
}

bool SalesmanForm::storeAll()
{
    if (grid_->hasPendingRow())
        grid_->storePendingRow();
    return shell::ui::storeOnClose(*data_);
}

void SalesmanForm::exitScreen()
{
    if (storeAll())
        accept();
}

void SalesmanForm::closeEvent(QCloseEvent* event)
{
    if (!storeAll()) {
        event->ignore();
        return;
    }
    ButtonOnlyDialog::closeEvent(event);
}

}  // namespace parties::ui
