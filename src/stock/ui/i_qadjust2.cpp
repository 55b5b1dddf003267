/*
 * Shows the whole options range in one maximised grid whose query writes its edits to
 * Inventory_Tmp, a table prepared through QuickAdjustmentGrid. Processing stores any edit still in
 * progress, asks for confirmation, and has the grid object apply the typed quantities with a
 * receiving entry, then refreshes. Cancel, the File menu and reject all go through Command2_Click,
 * which warns when typed quantities would be lost. Zeroing asks first, and a refusal still calls
 * setupTemp.
 */
#include "stock/ui/i_qadjust2.h"

#include "platform/messages.h"
#include "stock/ui/adjustment_form_parts.h"
#include "stock/ui/stock_form_parts.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock::ui {

namespace {

using platform::DisplayFormat;

}  // namespace

I_QAdjust2::I_QAdjust2(const AdjustmentOptions& options, QWidget* parent)
    : AdjustmentScreen(options,
                       {"I_QAdjust2", "Quick Inventory Adjustments", "Set Inventory Levels to &Zero",
                        "&Process Quantities Entered", "&Cancel and Return to Inventory Menu", true},
                       parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);
    // Built in the body because it needs the base's db_ and options_.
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
    // The row set is fixed by the range; no rows can be added or deleted.
    model_.setAllowAddNew(false);
    model_.setAllowDelete(false);
    // A count that is no number is refused by its column, named; an empty
    // cell is no count.
    model_.setQuery(*db_, rows_->gridSql(), {}, platform::QueryOptions().updating("Inventory_Tmp"));
    model_.attach(DBGrid1);
    model_.guardClose(this);
    // The rows the cursor visits stay selected.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    model_.selectRow(current.row());
            });

    model_.watchCommand(Command1);
    connect(Command1, &QPushButton::clicked, this, &I_QAdjust2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &I_QAdjust2::Command2_Click);
    connect(mnuFileMain, &QAction::triggered, this, &I_QAdjust2::Command2_Click);
    connect(mnuOptZero, &QAction::triggered, this, &I_QAdjust2::mnuOptZero_Click);
}

I_QAdjust2::~I_QAdjust2() = default;

void I_QAdjust2::showEvent(QShowEvent* event)
{
    AdjustmentScreen::showEvent(event);
    Form_Activate();
}

void I_QAdjust2::Form_Activate()
{
    // However often showEvent calls this, the setup runs only while firstTime is set.
    if (!firstTime)
        return;
    firstTime = false;
    if (model_.rowCountStored() == 0) {
        Command1->setEnabled(false);
        return;
    }
    DBGrid1->setFocus();
    // The cursor starts on the first row's Qty cell, so typing can begin at once.
    DBGrid1->setCurrentIndex(model_.index(0, model_.columnOf("Qty")));
}

void I_QAdjust2::Command1_Click()
{
    // The count still being typed is taken first: one its column refuses is
    // told, and the clerk is back on its cell before anything is asked. A
    // count refused earlier was told then: its cell holds what it kept.
    if (!model_.storeForCommand())
        return;
    if (!platform::messages().askYesNo("OK to update quantities entered ?", "Update Quantities"))
        return;
    // Both buttons are off while processing runs and come back on whether or not it succeeded.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    const auto date = platform::dates::parse(options_.dateReceived);
    int updated = 0;
    const bool done = runShowingErrors([&] {
        // A bad date stops the whole run before any quantity is written; runShowingErrors shows
        // the error.
        if (!date)
            throw platform::Error(platform::err::TypeMismatch, "Date entered is not a valid date!");
        updated = rows_->process({date->date, options_.reference}, units());
    });
    // Refreshes even after a failure, so the grid shows what the table now holds.
    model_.refresh();
    if (done)
        platform::messages().show("Total Items Updated: " + std::to_string(updated), "Processing Complete");
    Command1->setEnabled(true);
    Command2->setEnabled(true);
}

void I_QAdjust2::Command2_Click()
{
    // The row being edited is stored first, so hasQuantities sees an edit still in its cell.
    model_.storePendingRow();
    bool typed = false;
    // An error during the check keeps the screen open.
    if (!runShowingErrors([&] { typed = rows_->hasQuantities(); }))
        return;
    if (typed && platform::messages().show(
                     "Quantities entered have not been updated. Are you sure that you want to Cancel ?",
                     "Quantities Entered", platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    accept();
}

// Escape and any other reject pass through the same lost-quantities warning; only accept()
// actually closes.
void I_QAdjust2::reject() { Command2_Click(); }

void I_QAdjust2::mnuOptZero_Click()
{
    // The edit in progress is dropped before either branch touches the table.
    model_.cancelPendingRow();
    if (platform::messages().askYesNo("This will set inventory on-hand levels to zero.  Do you wish to proceed ?",
                                      "Set inventory on-hand")) {
        if (runShowingErrors([&] { rows_->zeroAll(); }))
            platform::messages().show("Process Complete.  Inventory On-Hand Set to Zero", "Zero On-hand Inventory");
    } else {
        // A "No" answer still calls setupTemp before the refresh.
        runShowingErrors([&] { rows_->setupTemp(); });
    }
    model_.refresh();
}

}  // namespace stock::ui
