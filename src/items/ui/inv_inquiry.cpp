/*
 * Builds a read-only, two-tab inquiry for one item and fills it once, inside the constructor. The
 * first tab holds four history grids and the second holds the stock labels and the pending-orders
 * grid. The helpers in the anonymous namespace make uneditable tables, append one formatted row to
 * a table, and turn a set of profit figures into a four-cell row. All data comes from one
 * read-only connection opened after the layout is built. A platform::Error from any read is shown
 * in a message, and grids filled before the failure keep their rows.
 */
#include "items/ui/inv_inquiry.h"

#include "items/item_inquiry.h"
#include "platform/database.h"
#include "platform/display_format.h"
#include "platform/error_message.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace items::ui {

using platform::DisplayFormat;
using platform::Value;

namespace {

struct Cell {
    const char* caption;
    Value value;
    DisplayFormat format;
};

// Makes a table with one column per caption and no rows, so its contents come only from addRow.
// Editing is switched off and the row-number header is hidden, so the grid works only as a
// display. Columns size to their contents and widen as rows are added.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& captions)
{
    auto* g = new QTableWidget(0, static_cast<int>(captions.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(captions);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return g;
}

// Appends one row below the last one and turns each value into text through formatValue with its
// paired format. Formats that alignsRight marks are right-aligned. Cells fill columns from the
// left in vector order, and an empty vector still adds a blank row.
void addRow(QTableWidget* g, const std::vector<std::pair<Value, DisplayFormat>>& cells)
{
    const int row = g->rowCount();
    g->insertRow(row);
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(platform::formatValue(cells[c].first, cells[c].second)));
        if (platform::alignsRight(cells[c].second))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(row, c, item);
    }
}

// The four cells of DBGrid2 and DBGrid3, in the order of their headers: sales, cost and profit as
// currency, then the profit share as a percentage.
std::vector<std::pair<Value, DisplayFormat>> profitRow(const ProfitFigures& f)
{
    return {{f.sales, DisplayFormat::Currency},
            {f.cost, DisplayFormat::Currency},
            {f.profit, DisplayFormat::Currency},
            {f.percent, DisplayFormat::Percent}};
}

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    return shell::ui::namedLabel(parent, name, text);
}

}  // namespace

// The whole layout is built before anything is read, so a read that fails still leaves a complete
// dialog with empty grids and labels.
InvInquiry::InvInquiry(std::int32_t item, const QString& description, QWidget* parent) : QDialog(parent)
{
    setObjectName("InvInquiry");
    setWindowTitle("Inventory Inquiry for " + description);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");

    auto* history = new QWidget(SSTab1);
    auto* h = new QVBoxLayout(history);
    h->addWidget(caption(history, "Label1", "12-Week Unit Sales Summary for:" + description));
    // Eleven columns count down from "12 Weeks Ago" to "2 Weeks Ago", and "Last Week" makes the
    // twelfth, which matches the 12-week caption above.
    QStringList weeks;
    for (int ago = 12; ago >= 2; --ago)
        weeks << QString("%1 Weeks Ago").arg(ago);
    weeks << "Last Week";
    DBGrid1 = grid(history, "DBGrid1", weeks);
    h->addWidget(DBGrid1);
    h->addWidget(caption(history, "Label2", "Month-to-Date Profitability Analysis"));
    DBGrid2 = grid(history, "DBGrid2",
                   {"Sales Month-to-Date", "Cost Month-to-Date", "Profit Month-to-Date", "Profit % Month-to-Date"});
    h->addWidget(DBGrid2);
    h->addWidget(caption(history, "Label3", "Year-to-Date Profitability Analysis"));
    DBGrid3 = grid(history, "DBGrid3",
                   {"Sales Year-to-Date", "Cost Year-to-Date", "Profit Year-to-Date", "Profit % Year-to-Date"});
    h->addWidget(DBGrid3);
    h->addWidget(caption(history, "Label4", "Current Year vs. Previous Year Unit Sales"));
    DBGrid4 = grid(history, "DBGrid4",
                   {"Units Sold Year-to-Date", "Units Sold Last Year", "Difference (in units)", "Percentage Difference"});
    h->addWidget(DBGrid4);
    SSTab1->addTab(history, "Sales History");

    auto* summary = new QWidget(SSTab1);
    auto* s = new QVBoxLayout(summary);
    s->addWidget(caption(summary, "Label5", "Inventory Summary for: " + description));
    auto* figures = new QFormLayout;
    lblOnHand = caption(summary, "lblOnHand", QString());
    lblOnOrder = caption(summary, "lblOnOrder", QString());
    lblAvailable = caption(summary, "lblAvailable", QString());
    figures->addRow("Units On Hand", lblOnHand);
    figures->addRow("Units On Order", lblOnOrder);
    figures->addRow("Units Available", lblAvailable);
    s->addLayout(figures);
    lblQuarter = caption(summary, "lblQuarter", QString());
    s->addWidget(lblQuarter);
    s->addWidget(caption(summary, "Label6", "Detail of All Pending Orders"));
    // Five columns, in the same order as the five fields the pending-orders query supplies further
    // down.
    DBGrid6 = grid(summary, "DBGrid6", {"Order Date", "Order #", "Invoice #", "Customer Name", "Quantity Ordered"});
    s->addWidget(DBGrid6);
    SSTab1->addTab(summary, "Inventory Summary");

    cmdExit = shell::ui::namedButton(this, "cmdExit", "&Return to Inventory");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    // Returning only accepts the dialog: the inquiry hands nothing back and stores nothing.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 520);

    try {
        // The connection lives only for this block, opened read-only, and closes when the block
        // ends, whether it ends normally or by an error.
        platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
        // When readInquiryHistory has nothing for the item, the four history grids stay without
        // rows, but the stock and pending-order reads below still run.
        if (const auto figuresOf = readInquiryHistory(db, item)) {
            std::vector<std::pair<Value, DisplayFormat>> row;
            // Each week becomes one plain-text cell, in order, so the first value lands under "12
            // Weeks Ago" and the twelfth under "Last Week".
            for (const Value& w : figuresOf->weeks)
                row.push_back({w, DisplayFormat::Text});
            addRow(DBGrid1, row);
            addRow(DBGrid2, profitRow(figuresOf->monthToDate));
            addRow(DBGrid3, profitRow(figuresOf->yearToDate));
            addRow(DBGrid4, {{figuresOf->unitsYtd, DisplayFormat::Text},
                             {figuresOf->unitsLastYear, DisplayFormat::Text},
                             {figuresOf->unitsDifference, DisplayFormat::Text},
                             {figuresOf->unitsPercent, DisplayFormat::Percent}});
        }
        // Without a stock position the four labels keep the empty text they were created with.
        if (const auto stock = readStockPosition(db, item)) {
            // textOr turns each stored value into the label text.
            const auto text = [](const Value& v) { return QString::fromStdString(v.textOr()); };
            lblOnHand->setText(text(stock->onHand));
            lblOnOrder->setText(text(stock->onOrder));
            lblAvailable->setText(text(stock->available));
            lblQuarter->setText("Quarter Ending Inventory: " + text(stock->quarterly));
        }
        // The item number is the query's single parameter, and every row the query returns becomes
        // one row of DBGrid6, with fields placed in header order.
        for (const platform::Row& r : db.query(pendingOrdersSql(), {Value(item)}))
            addRow(DBGrid6, {{r["Order_Date"], DisplayFormat::Text},
                             {r["Order_Number"], DisplayFormat::Text},
                             {r["Invoice_Number"], DisplayFormat::Text},
                             {r["C_Name"], DisplayFormat::Text},
                             {r["Quantity_Ordered"], DisplayFormat::Text}});
    } catch (const platform::Error& e) {
        // The error is reported once, the rest of the reading is skipped, and the dialog still
        // opens.
        platform::showErrorMessage(e);
    }
}

}  // namespace items::ui
