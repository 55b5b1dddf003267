/*
 * QuickSelect asks, through a combo box, which items the quick entry grid should list, and
 * Ord_Input is that grid. In Ord_Input, a QuickEntryGrid supplies the rows and their SQL, a
 * RecordSetModel shows them in a table, and two radio buttons switch between alphabetic and
 * sort-number order. Process stores any pending edit, hands the quantities to
 * QuickEntryGrid::process with chooseOpenPromo for open promotions, records the lines added and
 * accepts. Cancel, the menu item, Esc and closing the window all ask first when quantities exist.
 * runQuickEntry chains the two dialogs and returns the count.
 */
#include "orders/ui/quick_entry_screens.h"

#include "orders/order_entry.h"
#include "orders/ui/open_promo_dialog.h"
#include "platform/error_message.h"
#include "platform/value.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orders::ui {

using platform::DisplayFormat;

QuickSelect::QuickSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName("QuickSelect");
    shell::ui::makeFixedDialog(*this, "Record Selection", true);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* inFrame = new QVBoxLayout(frame);
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName("Combo1");
    for (const char* text : kQuickChoiceTexts)
        Combo1->addItem(text);
    // The first choice is preselected; formChoose changes only when OK is clicked.
    Combo1->setCurrentIndex(0);
    inFrame->addWidget(Combo1);
    layout->addWidget(frame);
    Command1 = shell::ui::namedButton(this, "Command1", "&OK");
    Command1->setDefault(true);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, [this] {
        formChoose = Combo1->currentIndex();
        accept();
    });
}

Ord_Input::Ord_Input(OrderEntry& entry, QuickChoice choice, const QString& customerName, bool sortNumber,
                     QWidget* parent)
    : QDialog(parent), entry_(entry)
{
    setObjectName("Ord_Input");
    setWindowTitle(customerName);
    // The window keeps a title bar but asks for no system buttons, so leaving goes through the
    // screen's own commands or reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);
    // rows_ must exist before reorder runs, because the grid's SQL comes from it.
    rows_ = std::make_unique<QuickEntryGrid>(entry_.db(), choice);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    auto* sort = new QGroupBox("Sort ", this);
    sort->setObjectName("Frame1");
    Option2 = new QRadioButton("Alphabetic", sort);
    Option2->setObjectName("Option2");
    Option1 = new QRadioButton("Sort Number", sort);
    Option1->setObjectName("Option1");
    (sortNumber ? Option1 : Option2)->setChecked(true);
    auto* sortLayout = new QHBoxLayout(sort);
    sortLayout->addWidget(Option2);
    sortLayout->addWidget(Option1);
    cmdUpdate = shell::ui::namedButton(this, "cmdUpdate", "&Process Quantities Entered");
    cmdUpdate->setDefault(true);
    cmdUnload = shell::ui::namedButton(this, "cmdUnload", "&Cancel and Return to Order");

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    mnuExit = file->addAction("&Return to Order Entry");
    mnuExit->setObjectName("mnuExit");
    layout->setMenuBar(bar);
    layout->addWidget(DBGrid1, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(sort);
    foot->addStretch();
    foot->addWidget(cmdUpdate);
    foot->addWidget(cmdUnload);
    layout->addLayout(foot);

    model_.setColumns({
        {"Enter Qty  ", "Qty", DisplayFormat::Text},
        {"Description", "Desc", DisplayFormat::Text, true, false, 30},
        {"Size", "Size", DisplayFormat::Text, true},
        {"Pack ", "Pack", DisplayFormat::Text, true},
        {"Counted  ", "Inventory_Counted", DisplayFormat::Text, true, true},
        {"On-Hand  ", "Inventory_Onhand", DisplayFormat::Text, true},
    });
    // Rows come only from the query, so adding or deleting rows in the grid is disabled.
    model_.setAllowAddNew(false);
    model_.setAllowDelete(false);
    // A quantity that is no number is refused by its column, named; an
    // empty cell is no quantity.
    reorder();
    model_.attach(DBGrid1);
    // The model's selected row follows the grid's current row; an invalid index, meaning no
    // current row, is ignored.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    model_.selectRow(current.row());
            });
    // The two radios share a parent and are auto-exclusive, so each switch toggles Option1 once
    // and the query is rebuilt once.
    connect(Option1, &QRadioButton::toggled, this, [this] { reorder(); });
    model_.watchCommand(cmdUpdate);
    connect(cmdUpdate, &QPushButton::clicked, this, &Ord_Input::cmdUpdate_Click);
    connect(cmdUnload, &QPushButton::clicked, this, &Ord_Input::cmdUnload_Click);
    connect(mnuExit, &QAction::triggered, this, &Ord_Input::cmdUnload_Click);

    // With an empty grid, Process is disabled and only the cancel routes remain.
    if (rows_->rowCount() == 0) {
        cmdUpdate->setEnabled(false);
    } else {
        DBGrid1->setFocus();
        DBGrid1->setCurrentIndex(model_.index(0, 0));
    }
}

Ord_Input::~Ord_Input() = default;

void Ord_Input::reorder()
{
    // A quantity still being edited is stored before the query is replaced, so switching the sort
    // does not lose it.
    model_.storePendingRow();
    model_.setQuery(entry_.db(), rows_->gridSql(Option1->isChecked()), {},
                    platform::QueryOptions().updating("Inventory_Tmp"));
}

void Ord_Input::cmdUpdate_Click()
{
    // A quantity still being typed that its column refuses is told, and the
    // clerk is back on its cell: nothing is added this time. A quantity
    // refused earlier was told then: its cell holds what it kept.
    if (!model_.storeForCommand())
        return;
    // Both buttons are disabled while processing, so a second click cannot add the lines twice.
    cmdUpdate->setEnabled(false);
    cmdUnload->setEnabled(false);
    try {
        // The promotion chooser gets this dialog as its parent; the return value is the number of
        // lines added.
        added_ = rows_->process(entry_, [this](const OpenPromoList& list) { return chooseOpenPromo(list, this); });
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    // The dialog is accepted even after an error; added_ then keeps its earlier value, 0 unless
    // set before.
    accept();
}

void Ord_Input::cmdUnload_Click()
{
    // The pending edit is stored first, so hasQuantities also sees the last quantity typed.
    model_.storePendingRow();
    // The question is asked only when quantities exist; any answer other than Yes keeps the grid
    // open.
    if (rows_->hasQuantities() && platform::messages().show(quickCancelQuestion()) != platform::Answer::Yes)
        return;
    // This calls the base reject directly, because this class's reject routes back here and would
    // recurse.
    QDialog::reject();
}

// QDialog sends Esc and window close through reject, so both reach the quantity check.
void Ord_Input::reject() { cmdUnload_Click(); }

int runQuickEntry(OrderEntry& entry, const QString& customerName, QWidget* parent)
{
    // For KRQ, the selection is skipped, the grid opens sorted by number, and formChoose stays 0.
    const bool krq = shell::globals().invoiceFileName == "KRQ";
    int formChoose = 0;
    if (!krq) {
        QuickSelect select(parent);
        select.exec();
        formChoose = select.formChoose;
    }
    try {
        Ord_Input grid(entry, quickChoice(formChoose), customerName, krq, parent);
        grid.exec();
        return grid.linesAdded();
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return 0;
    }
}

}  // namespace orders::ui
