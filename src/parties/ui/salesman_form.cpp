/*
 * Shows one salesperson at a time, with a grid of that salesperson's sales for the chosen period.
 * A Binder keeps the number and name boxes on the current row of the salesperson table. A
 * RecordSetModel holds the period query, whose only parameter is the number in Text1. Every path
 * that changes the row or the period (the Previous and Next buttons and the three period options)
 * ends in refreshGrid, which reads Text1 again and asks chosenPeriod for the period. Exit, Main
 * Menu and the window's close all go through storeAll and stay open when storing fails.
 */
#include "parties/ui/salesman_form.h"

#include "parties/ui/grid_parts.h"
#include "parties/ui/party_form.h"
#include "parties/ui/sales_parts.h"
#include "platform/db.h"
#include "platform/ui/binder.h"
#include "platform/ui/recordset_model.h"
#include "schema/customer_tables.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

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

using shell::ui::namedAction;

SalesmanForm::SalesmanForm(QWidget* parent) : ButtonOnlyDialog(parent)
{
    // Gives the dialog its fixed frame, bold font, object name and caption before any child is
    // added.
    makeSalesWindow(*this, "SalesmanForm", "Salesperson Information ");
    db_ = std::make_unique<platform::Database>(shell::globals().mainDbPath);
    data_ = std::make_unique<platform::ui::Binder>(this);
    data_->setObjectName("Data1");
    grid_ = std::make_unique<platform::ui::RecordSetModel>(this);
    grid_->setObjectName("Data2");

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuFileExit = namedAction(file, "mnuFileExit", "&Main Menu");
    mnuPrint = namedAction(file, "mnuPrint", "&Print Sales Report");
    connect(mnuFileExit, &QAction::triggered, this, &SalesmanForm::exitScreen);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    auto* who = new QHBoxLayout;
    layout->addLayout(who);
    who->addWidget(new QLabel("Salesperson:", this));
    Text1 = shell::ui::namedLineEdit(this, "Text1");
    // Text1 is disabled and read-only, so the number changes only when the binder moves to another
    // row, and the grid's parameter changes only then.
    Text1->setEnabled(false);
    Text1->setReadOnly(true);
    Text2 = shell::ui::namedLineEdit(this, "Text2", 30);
    who->addWidget(Text1, 1);
    who->addWidget(Text2, 4);

    // Both calls take true, so the headings and the columns include the commission rate column and
    // stay lined up with each other.
    layout->addLayout(salesHeadings(this, true));
    grid_->setColumns(salesColumns(true));
    // With no adding or deleting, the grid can change only the rates of rows the query returns.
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
    bottom->addWidget(viewSalesFrame(
        this, {{&Option1, "Week-to-Date"}, {&Option2, "Month-to-Date"}, {&Option3, "Year-to-Date"}}));
    // viewSalesFrame fills Option1 to Option3 through the pointers it is given, so they can be
    // named and connected only after it returns.
    const char* names[] = {"Option1", "Option2", "Option3"};
    int i = 0;
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        o->setObjectName(names[i++]);
        // Connected to clicked rather than toggled, so each click refreshes the grid once and not
        // once for the option unchecked as well.
        connect(o, &QRadioButton::clicked, this, &SalesmanForm::refreshGrid);
    }
    Command1 = shell::ui::namedButton(this, "Command1", "&Previous");
    Command2 = shell::ui::namedButton(this, "Command2", "&Next");
    Command3 = shell::ui::namedButton(this, "Command3", "E&xit");
    bottom->addStretch();
    for (QPushButton* b : {Command1, Command2, Command3})
        bottom->addWidget(b);
    // Previous starts disabled because the table opens on its first row.
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, [this] { step(false); });
    connect(Command2, &QPushButton::clicked, this, [this] { step(true); });
    connect(Command3, &QPushButton::clicked, this, &SalesmanForm::exitScreen);

    // The boxes are bound before setTable, so the first row fills Text1 before UpdateSalesmanWTD
    // reads it. Week-to-date matches Option1, which viewSalesFrame checks first.
    data_->bind(Text1, "S_Number");
    data_->bind(Text2, "S_Desc");
    data_->setTable(*db_, schema::kSalesman, platform::TableOptions().byIndex("PrimaryKey"));
    UpdateSalesmanWTD(Text1->text());
}

SalesmanForm::~SalesmanForm() = default;

void SalesmanForm::update(const QString& number, SalesPeriod period)
{
    bool ok = false;
    // The number is parsed after trimming, so " 7 " gives 7. An empty or non-numeric box passes a
    // null parameter instead of 0.
    const int n = number.trimmed().toInt(&ok);
    // Edits made in the grid are written to kSalesmanSalesHistory.
    grid_->setQuery(*db_, salesmanPeriodQuery(period), {ok ? platform::Value(n) : platform::Value::null()},
                    platform::QueryOptions().withTypes(salesPeriodTypes()).updating(schema::kSalesmanSalesHistory));
}

SalesPeriod SalesmanForm::chosenPeriod() const
{
    if (Option1->isChecked())
        return SalesPeriod::WeekToDate;
    if (Option2->isChecked())
        return SalesPeriod::MonthToDate;
    // Year-to-date is also the answer when neither of the first two options is checked.
    return SalesPeriod::YearToDate;
}

void SalesmanForm::refreshGrid()
{
    update(Text1->text(), chosenPeriod());
}

// The screen stops on salesperson 30 and on 1, whatever the table holds
// beyond them.
void SalesmanForm::step(bool forward)
{
    (forward ? Command1 : Command2)->setEnabled(true);
    // A move either way leaves room to go back, so the opposite button is enabled first. A failed
    // move returns without refreshing the grid.
    if (!(forward ? data_->moveNext() : data_->movePrevious()))
        return;
    // Reaching kLastSalesperson going forward (or kFirstSalesperson going back) moves the binder
    // to the table's last (or first) row and disables the button for that direction.
    if (Text1->text().trimmed() == QString::number(forward ? kLastSalesperson : kFirstSalesperson)) {
        forward ? data_->moveLast() : data_->moveFirst();
        (forward ? Command2 : Command1)->setEnabled(false);
    }
    refreshGrid();
}

bool SalesmanForm::storeAll()
{
    // A grid row still being edited is stored first. Only the binder's storeOnClose decides
    // whether the screen may close.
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
    // Ignoring the event keeps the dialog open when storing fails.
    if (!storeAll()) {
        event->ignore();
        return;
    }
    ButtonOnlyDialog::closeEvent(event);
}

}  // namespace parties::ui
