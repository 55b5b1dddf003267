/*
 * Fills a list once with the customers from the Customer_Alpha query and closes on a double-click
 * or on Enter, Return or Esc, all of which accept. When the dialog was given a range form, done()
 * copies that form's From boxes into its To boxes, however the dialog ends.
 */
#include "parties/ui/sel_lookup.h"

#include "parties/ui/frm_data_sel.h"
#include "platform/db.h"
#include "platform/ui/data_list.h"
#include "schema/customer_tables.h"
#include "shell/globals.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace parties::ui {

SelLookup::SelLookup(frmDataSel* ranges, QWidget* parent) : QDialog(parent), ranges_(ranges)
{
    // The object name depends on whether a range form was given, as the header's two names do.
    setObjectName(ranges ? "Sel_Lookup" : "Sel_Lookup2");
    setWindowTitle("Customer Lookup");
    auto* layout = new QVBoxLayout(this);
    DBList1 = new QListWidget(this);
    DBList1->setObjectName("DBList1");
    layout->addWidget(DBList1);
    list_ = std::make_unique<platform::ui::DataList>(DBList1);
    // This read-only connection lasts only for the fill and closes when the constructor returns.
    platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
    list_->fill(db, std::string("SELECT C_Name, Expr1 FROM ") + schema::kCustomerAlpha, {}, "C_Name", "Expr1");
    connect(DBList1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    DBList1->installEventFilter(this);
}

SelLookup::~SelLookup() = default;

// done runs for acceptance and rejection alike, including the window's close button.
void SelLookup::done(int result)
{
    if (ranges_) {
        ranges_->txtToSales->setText(ranges_->txtFromSales->text());
        ranges_->txtToCust->setText(ranges_->txtFromCust->text());
    }
    QDialog::done(result);
}

bool SelLookup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBList1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Esc accepts here instead of rejecting. Returning true keeps the list from handling the
        // key itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace parties::ui
