/*
 * Pages through the options' range twenty items at a time, showing each page in the base's grid
 * beside a column of quantity boxes, one per row. Processing gathers the filled boxes and applies
 * them to counted or on-hand stock through applyAdjustments. It then moves the range's lower bound
 * past the last row shown and loads the next page; an empty next page closes the screen. Setting
 * on-hand stock to zero is a menu action that closes the screen afterwards.
 */
#include "stock/ui/i_qadjust.h"

#include "platform/messages.h"
#include "shell/format_routines.h"
#include "stock/ui/adjustment_form_parts.h"
#include "stock/ui/stock_form_parts.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock::ui {

namespace {

using platform::DisplayFormat;

}  // namespace

I_QAdjust::I_QAdjust(const AdjustmentOptions& options, QWidget* parent)
    : AdjustmentScreen(options,
                       {"I_QAdjust", "Counted Inventory Adjustments", "Set Inventory On-Hand to &Zero ",
                        "&Process and Move to Next 20 Items", "&Return to Main Menu", false},
                       parent),
      range_(rangeOf(options))
{
    auto* boxes = new QVBoxLayout;
    for (int i = 0; i < kPageSize; ++i) {
        // Every box has the object name "Text1" and is told apart by its Index property.
        Text1[i] = shell::ui::namedLineEdit(this, "Text1", 0, true);
        Text1[i]->setProperty("Index", i);
        boxes->addWidget(Text1[i]);
        // Leaving a box rounds its quantity to cents.
        connect(Text1[i], &QLineEdit::editingFinished, this, [box = Text1[i]] {
            const std::string typed = box->text().toStdString();
            // Text that is no number is left as typed so Command1_Click can report it.
            if (platform::numbers::isNumeric(typed))
                box->setText(QString::fromStdString(platform::numbers::toText(shell::Round2(platform::Value(typed)))));
        });
    }
    boxes->addStretch();

    body()->addLayout(boxes);

    model_.setColumns({
        {"Item #", "Item_Number", DisplayFormat::Text, true},
        {"Description", "Description", DisplayFormat::Text, true, false, 30},
        {"Promo", "Promotion", DisplayFormat::Text, true},
        {"Size", "Size", DisplayFormat::Text, true},
        {"UPC #", "Upc_Number", DisplayFormat::Text, true, false, 13},
        {"On Hand Qty", "Inventory_Onhand", DisplayFormat::Text, true},
        {"Counted", "Inventory_Counted", DisplayFormat::Text, true, true},
        {"Case Cnt", "CaseCount", DisplayFormat::Text, true},
        {"Sort #", "Sequence", DisplayFormat::Text, true, true},
    });
    model_.attach(DBGrid1);

    connect(Command1, &QPushButton::clicked, this, &I_QAdjust::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuFileMain, &QAction::triggered, this, &QDialog::accept);
    connect(mnuOptZero, &QAction::triggered, this, &I_QAdjust::mnuOptZero_Click);

    // With an empty first page, processing is disabled but the screen stays open for its menu.
    if (!loadPage()) {
        platform::messages().show("No records found in defined range.", "No Records Found");
        Command1->setEnabled(false);
    }
}

I_QAdjust::~I_QAdjust() = default;

bool I_QAdjust::loadPage()
{
    const PageQuery page = rangePage(range_, kPageSize);
    model_.setQuery(*db_, page.sql, page.params);
    // Every box is cleared, and those past the stored rows are hidden, so no quantity from the
    // previous page carries over.
    const int rows = model_.rowCountStored();
    for (int i = 0; i < kPageSize; ++i) {
        Text1[i]->clear();
        Text1[i]->setVisible(i < rows);
    }
    if (rows > 0)
        Text1[0]->setFocus();
    return rows > 0;
}

void I_QAdjust::Command1_Click()
{
    const int rows = model_.rowCountStored();
    std::vector<Adjustment> entered;
    // Only boxes with a row behind them are read, the same ones loadPage left visible.
    for (int i = 0; i < rows; ++i) {
        const std::string typed = Text1[i]->text().toStdString();
        if (typed.empty())
            continue;
        const auto quantity = platform::numbers::parse(typed);
        if (!quantity) {
            platform::messages().show("Non-numeric entry", "Invalid Quantity");
            Text1[i]->setFocus();
            return;
        }
        // A quantity that rounds to no whole unit is passed over.
        if (platform::numbers::roundHalfEven(*quantity) != 0)
            entered.push_back({model_.value(i, "Item_Number").toInt64(), *quantity});
    }
    const auto date = platform::dates::parse(options_.dateReceived);
    const bool done = runShowingErrors([&] {
        std::optional<ReceivingEntry> log;
        if (!options_.countedMode) {
            // Only on-hand mode writes a receiving entry and so needs a valid date; counted mode
            // ignores the date.
            if (!date)
                throw platform::Error(platform::err::TypeMismatch, "Date entered is not a valid date!");
            log = ReceivingEntry{date->date, options_.reference};
        }
        applyAdjustments(*db_, entered, units(),
                         options_.countedMode ? StockField::Counted : StockField::OnHand, log);
    });
    // On a failed apply the page and its typed boxes stay as they were, ready for another try.
    if (!done || rows == 0)
        return;
    // Example: if the last row's sort number is 1400, the lower bound becomes 1401; the key
    // follows the range's order, sort number or item number.
    range_.from = model_.value(rows - 1, range_.bySort ? "Sequence" : "Item_Number").toInt64() + 1;
    if (!loadPage())
        accept();
}

void I_QAdjust::mnuOptZero_Click()
{
    // The completion message needs both a yes and a successful zeroOnHand; accept() runs whatever
    // the answer.
    if (platform::messages().askYesNo("This will set inventory on-hand levels to zero.  Do you wish to proceed ?",
                                      "Set inventory on-hand") &&
        runShowingErrors([&] { zeroOnHand(*db_); }))
        platform::messages().show("Process Complete.  Inventory On-Hand Set to Zero", "Zero On-hand Inventory");
    accept();
}

}  // namespace stock::ui
