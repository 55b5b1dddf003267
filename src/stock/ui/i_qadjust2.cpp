#include "stock/ui/i_qadjust2.h"

#include "platform/messages.h"
#include "shell/globals.h"
#include "stock/ui/adjustment_reports.h"
#include "stock/ui/stock_form_parts.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock::ui {

namespace {

using platform::DisplayFormat;
using platform::Value;

QLineEdit* shownText(QWidget* parent, const char* name, const std::string& text)
{
    QLineEdit* box = shell::ui::namedLineEdit(parent, name);
    box->setText(QString::fromStdString(text));
    box->setEnabled(false);
    return box;
}

}  // namespace

I_QAdjust2::I_QAdjust2(const AdjustmentOptions& options, QWidget* parent)
    : ButtonOnlyDialog(parent), options_(options)
{
    setObjectName("I_QAdjust2");
    setWindowTitle("Quick Inventory Adjustments");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    mnuFileMain = file->addAction("&Main Menu");
    mnuFileMain->setObjectName("mnuFileMain");
    QMenu* opts = bar->addMenu("&Options");
    opts->setObjectName("mnuOptions");
    mnuOptZero = opts->addAction("Set Inventory Levels to &Zero");
    mnuOptZero->setObjectName("mnuOptZero");

    txtDateRec = shownText(this, "txtDateRec", options.dateReceived);
    txtReference = shownText(this, "txtReference", options.reference);
    auto* units = new QGroupBox("Enter Quantities As:", this);
    units->setObjectName("Frame1");
    Option1 = new QRadioButton("Units", units);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("Cases", units);
    Option2->setObjectName("Option2");
    Option1->setChecked(true);
    auto* unitRow = new QHBoxLayout(units);
    unitRow->addWidget(Option1);
    unitRow->addWidget(Option2);
    Command1 = shell::ui::namedButton(this, "Command1", "&Process Quantities Entered");
    Command2 = shell::ui::namedButton(this, "Command2", "&Cancel and Return to Inventory Menu");
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");

    auto* top = new QHBoxLayout;
    top->addWidget(shell::ui::namedLabel(this, "Label1", "Date Received"));
    top->addWidget(txtDateRec);
    top->addWidget(shell::ui::namedLabel(this, "Label2", "PO# or other Reference Number"));
    top->addWidget(txtReference);
    top->addWidget(units);
    top->addWidget(Command1);
    top->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);

    db_.emplace(shell::globals().mainDbPath);
    mnuReports = addAdjustmentReports(bar, this, *db_, true);
    rows_ = std::make_unique<QuickAdjustmentGrid>(*db_, rangeOf(options_));

    model_.setColumns({
        {"Item #  ", "Item_Number", DisplayFormat::Text, true},
        {"Description", "Description", DisplayFormat::Text, true, false, 30},
        {"Promo", "Promotion", DisplayFormat::Text, true},
        {"Size", "Size", DisplayFormat::Text, true},
        {"UPC Number  ", "Upc_Number", DisplayFormat::Text, true, false, 13},
        {"On-Hand  ", "Inventory_Onhand", DisplayFormat::Text, true},
        {"Case Cnt  ", "CaseCount", DisplayFormat::Text, true},
        {"Counted  ", "Inventory_Counted", DisplayFormat::Text, true, true},
        {"Enter Qty  ", "Qty", DisplayFormat::Text},
    });
    model_.setAllowAddNew(false);
    model_.setAllowDelete(false);
    // A quantity that is no number counts as none.
    model_.setBeforeColUpdate([](platform::ui::CellEdit& edit) {
        if (!platform::numbers::isNumeric(edit.text))
            edit.newValue = Value(0.0);
    });
    model_.setQuery(*db_, rows_->gridSql(), {}, platform::QueryOptions().updating("Inventory_Tmp"));
    model_.attach(DBGrid1);
    model_.guardClose(this);
    // The rows the cursor visits stay selected.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    model_.selectRow(current.row());
            });

    connect(Command1, &QPushButton::clicked, this, &I_QAdjust2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &I_QAdjust2::Command2_Click);
    connect(mnuFileMain, &QAction::triggered, this, &I_QAdjust2::Command2_Click);
    connect(mnuOptZero, &QAction::triggered, this, &I_QAdjust2::mnuOptZero_Click);
}

I_QAdjust2::~I_QAdjust2() = default;

void I_QAdjust2::showEvent(QShowEvent* event)
{
    ButtonOnlyDialog::showEvent(event);
    Form_Activate();
}

void I_QAdjust2::Form_Activate()
{
    if (!firstTime)
        return;
    firstTime = false;
    if (model_.rowCountStored() == 0) {
        Command1->setEnabled(false);
        return;
    }
    DBGrid1->setFocus();
    DBGrid1->setCurrentIndex(model_.index(0, model_.columnOf("Qty")));
}

void I_QAdjust2::refill()
{
    model_.refresh();
}

void I_QAdjust2::Command1_Click()
{
    if (!platform::messages().askYesNo("OK to update quantities entered ?", "Update Quantities"))
        return;
    model_.storePendingRow();
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    const QtyUnits units = Option1->isChecked() ? QtyUnits::Units : QtyUnits::Cases;
    const auto date = platform::dates::parse(options_.dateReceived);
    int updated = 0;
    const bool done = runShowingErrors([&] {
        if (!date)
            throw platform::Error(platform::err::TypeMismatch, "Date entered is not a valid date!");
        updated = rows_->process({date->date, options_.reference}, units);
    });
    refill();
    if (done)
        platform::messages().show("Total Items Updated: " + std::to_string(updated), "Processing Complete");
    Command1->setEnabled(true);
    Command2->setEnabled(true);
}

void I_QAdjust2::Command2_Click()
{
    model_.storePendingRow();
    bool typed = false;
    if (!runShowingErrors([&] { typed = rows_->hasQuantities(); }))
        return;
    if (typed && platform::messages().show(
                     "Quantities entered have not been updated. Are you sure that you want to Cancel ?",
                     "Quantities Entered", platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    accept();
}

void I_QAdjust2::mnuOptZero_Click()
{
    model_.cancelPendingRow();
    if (platform::messages().askYesNo("This will set inventory on-hand levels to zero.  Do you wish to proceed ?",
                                      "Set inventory on-hand")) {
        if (runShowingErrors([&] { rows_->zeroAll(); }))
            platform::messages().show("Process Complete.  Inventory On-Hand Set to Zero", "Zero On-hand Inventory");
    } else {
        runShowingErrors([&] { rows_->setupTemp(); });
    }
    refill();
}

}  // namespace stock::ui
