/*
 * Picks the customer for a new order, either from the list (aLookup true) or by a typed number,
 * with setMode switching between the two and F5 toggling. The list shows C_Name and is keyed by
 * C_Number from kCustomerListQuery. The info panel reloads from the Customer table when a list row
 * is clicked or when a key is released in the list. Both paths end in choose, which stores
 * chosenCustomer and accepts. cash() reports Option1.
 */
#include "orders/ui/order_lookup.h"

#include "orders/new_order.h"
#include "platform/messages.h"
#include "platform/recordset.h"
#include "platform/ui/qt_text.h"
#include "shell/ui/form_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orders::ui {

using shell::ui::namedOption;

namespace {

using platform::ui::q;

}  // namespace

OrderLookup::OrderLookup(platform::Database& db, bool altNumFlag, QWidget* parent)
    : QDialog(parent), db_(db), altNumFlag_(altNumFlag)
{
    setObjectName("OrderLookup");
    shell::ui::makeFixedDialog(*this, "New Order: Customer Selection", true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    DBList1 = new QListWidget(this);
    DBList1->setObjectName("DBList1");
    top->addWidget(DBList1, 1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* info = new QVBoxLayout(Frame1);
    Label5 = shell::ui::namedLabel(Frame1, "Label5", "");
    Label1 = shell::ui::namedLabel(Frame1, "Label1", "");
    Label2 = shell::ui::namedLabel(Frame1, "Label2", "");
    Label3 = shell::ui::namedLabel(Frame1, "Label3", "");
    Label4 = shell::ui::namedLabel(Frame1, "Label4", "");
    for (QLabel* l : {Label5, Label1, Label2, Label3, Label4})
        info->addWidget(l);
    top->addWidget(Frame1);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName("Frame3");
    auto* number = new QVBoxLayout(Frame3);
    Label8 = shell::ui::namedLabel(Frame3, "Label8", "Enter Customer Number");
    Text1 = shell::ui::namedLineEdit(Frame3, "Text1", 10);
    Check1 = shell::ui::namedCheckBox(Frame3, "Check1", "Use Alternate Customer Number");
    number->addWidget(Label8);
    number->addWidget(Text1);
    number->addWidget(Check1);
    layout->addWidget(Frame3);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto* payment = new QHBoxLayout(Frame2);
    Option1 = namedOption(Frame2, "Option1", "F1: Cash");
    Option2 = namedOption(Frame2, "Option2", "F2: Delivered");
    payment->addWidget(Option1);
    payment->addWidget(Option2);
    // The payment options start hidden, but F1 and F2 still check them through handleKey, and
    // cash() reads Option1 whether or not it is visible.
    Frame2->hide();
    layout->addWidget(Frame2);

    Label9 = shell::ui::namedLabel(this, "Label9", "");
    layout->addWidget(Label9);
    const auto buttons = shell::ui::addOkCancel(*this, layout, "Command1", "O&K", "Command2", "&Cancel");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;

    connect(Command1, &QPushButton::clicked, this, &OrderLookup::ok);
    connect(DBList1, &QListWidget::itemClicked, this, [this] { showCustomerInfo(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] {
        const platform::Value key = list_->boundText();
        // A double click on a row with no key does nothing.
        if (!key.isEmpty() && !key.isNull())
            choose(key.toInt32());
    });

    Check1->setChecked(altNumFlag_);
    // list_ has to exist before showEvent calls setMode, which reads its bound text.
    list_ = std::make_unique<platform::ui::DataList>(DBList1);
    list_->fill(db_, kCustomerListQuery, {}, "C_Name", "C_Number");

    // The screen sees the keys before its controls.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool OrderLookup::cash() const { return Option1->isChecked(); }

void OrderLookup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Applies aLookup on each showing, so a caller that set it before showing gets that mode.
    setMode(aLookup);
}

void OrderLookup::setMode(bool byName)
{
    aLookup = byName;
    DBList1->setEnabled(byName);
    Frame3->setVisible(!byName);
    // The alternate-number check box appears only in number mode, and only when alternate numbers
    // are in use.
    Check1->setVisible(!byName && altNumFlag_);
    if (byName) {
        Label9->setText("F5 : Enter Customer Number");
        // Entering name mode with nothing selected binds the first key, so the list always stands
        // on a customer when it has any.
        if (list_->boundText().isEmpty() && list_->count() > 0)
            list_->setBoundText(list_->keyAt(0));
        DBList1->setFocus();
    } else {
        Label9->setText("F5 : Enter Customer Name");
        // Number mode always starts with an empty box.
        Text1->clear();
        Text1->setFocus();
    }
}

bool OrderLookup::handleKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        setMode(!aLookup);
        return true;
    case Qt::Key_F1:
        Option1->setChecked(true);
        return true;
    case Qt::Key_F2:
        Option2->setChecked(true);
        return true;
    default:
        return false;
    }
}

bool OrderLookup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only unmodified keys are checked. F1, F2 and F5 are swallowed wherever focus is, and
        // every other key passes on.
        if (key->modifiers() == Qt::NoModifier && handleKey(key->key()))
            return true;
    } else if (event->type() == QEvent::KeyRelease && watched == DBList1) {
        showCustomerInfo();
    }
    return QDialog::eventFilter(watched, event);
}

void OrderLookup::showCustomerInfo()
{
    const platform::Value key = list_->boundText();
    // An empty or null key, or a key with no Customer row, leaves the panel showing the previous
    // customer.
    if (key.isEmpty() || key.isNull())
        return;
    const auto c = db_.queryFirst("SELECT * FROM Customer WHERE C_Number = ?", {key});
    if (!c)
        return;
    Label5->setText(q((*c)["C_Number"].textOr()));
    Label1->setText(q((*c)["C_Name"].textOr()));
    Label2->setText(q((*c)["C_Address"].textOr()));
    Label3->setText(q((*c)["C_City"].textOr()));
    Label4->setText(q((*c)["C_State"].textOr()));
}

void OrderLookup::ok()
{
    if (aLookup) {
        // Untouched, the list stands on the first customer by name.
        platform::Value key = list_->boundText();
        if ((key.isEmpty() || key.isNull()) && list_->count() > 0)
            key = list_->keyAt(0);
        // On an empty list there is no key, so O&K does nothing and the dialog stays open.
        if (!key.isEmpty() && !key.isNull())
            choose(key.toInt32());
        return;
    }
    // orderCustomerSearch turns the typed text, the check box and altNumFlag_ into a refusal,
    // search criteria or neither. Neither, like criteria that match no row, ends in the not-found
    // message.
    const parties::SearchPlan plan =
        orderCustomerSearch(Text1->text().toStdString(), Check1->isChecked(), altNumFlag_);
    if (plan.refusal) {
        platform::messages().show(*plan.refusal);
        Text1->setFocus();
        return;
    }
    if (plan.criteria) {
        // Runs the list query again and finds the first matching row. Its key is also bound in the
        // list, so the list shows the customer chosen.
        auto customers = platform::RecordSet::query(db_, kCustomerListQuery);
        if (customers.findFirst(*plan.criteria)) {
            const platform::Value key = customers["C_Number"];
            list_->setBoundText(key);
            choose(key.toInt32());
            return;
        }
    }
    platform::messages().show(orderCustomerNotFound());
    Text1->setFocus();
}

void OrderLookup::choose(std::int32_t customer)
{
    // chosenCustomer is set only here, so Cancel or closing the dialog leaves it empty.
    chosenCustomer = customer;
    accept();
}

}  // namespace orders::ui
