/*
 * Builds a dialog that fills a list with stored orders from kRecallListQuery when constructed,
 * with the highlighted order's number and date in a frame below. A click or a key release on the
 * list rereads that order's header from the database to refresh the frame. OK takes the list's
 * bound key as chosenOrder, sets recallOrder and accepts; without a bound key, it does nothing and
 * the dialog stays open.
 */
#include "orders/ui/order_recall.h"

#include "orders/new_order.h"
#include "orders/recall_list.h"
#include "shell/ui/form_parts.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders::ui {

OrderRecall::OrderRecall(platform::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setObjectName("OrderRecall");
    shell::ui::makeFixedDialog(*this, "Order Recall", false);
    auto* layout = new QVBoxLayout(this);
    DBList1 = new QListWidget(this);
    DBList1->setObjectName("DBList1");
    layout->addWidget(DBList1, 1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* info = new QGridLayout(Frame1);
    Label1 = shell::ui::namedLabel(Frame1, "Label1", "");
    Label2 = shell::ui::namedLabel(Frame1, "Label2", "");
    info->addWidget(shell::ui::namedLabel(Frame1, "Label3", "Order Number:"), 0, 0);
    info->addWidget(Label1, 0, 1);
    info->addWidget(shell::ui::namedLabel(Frame1, "Label4", "Order Date:"), 1, 0);
    info->addWidget(Label2, 1, 1);
    layout->addWidget(Frame1);

    const auto buttons = shell::ui::addOkCancel(*this, layout, "Command1", "O&K", "Command2", "&Cancel");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(Command1, &QPushButton::clicked, this, &OrderRecall::ok);
    connect(DBList1, &QListWidget::itemClicked, this, [this] { showOrderInfo(); });
    DBList1->installEventFilter(this);

    list_ = std::make_unique<platform::ui::DataList>(DBList1);
    list_->fill(db_, kRecallListQuery, {}, "Expr1", "Order_Number");
    if (list_->count() > 0)
        list_->setBoundText(list_->keyAt(list_->count() - 1));
    // With no orders, OK stays disabled and only Cancel can close the dialog.
    Command1->setEnabled(list_->count() > 0);
}

OrderRecall::~OrderRecall() = default;

void OrderRecall::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DBList1->setFocus();
}

bool OrderRecall::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBList1 && event->type() == QEvent::KeyRelease)
        showOrderInfo();
    return QDialog::eventFilter(watched, event);
}

void OrderRecall::showOrderInfo()
{
    const platform::Value key = list_->boundText();
    // An empty or null key means nothing is bound, so the frame keeps its previous text.
    if (key.isEmpty() || key.isNull())
        return;
    const auto header = readOrderHeader(db_, key.toInt32());
    // A header that cannot be read also leaves both labels unchanged.
    if (!header)
        return;
    Label1->setNum(header->orderNumber);
    // The stored date goes through DateTime, then dates::toText, for display.
    Label2->setText(QString::fromStdString(platform::dates::toText(platform::DateTime(header->orderDate))));
}

void OrderRecall::ok()
{
    const platform::Value key = list_->boundText();
    // Without a key, recallOrder stays false and the dialog remains open.
    if (key.isEmpty() || key.isNull())
        return;
    chosenOrder = key.toInt32();
    recallOrder = true;
    accept();
}

}  // namespace orders::ui
