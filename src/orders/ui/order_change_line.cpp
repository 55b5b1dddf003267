/*
 * Builds the change-line screen from the stored row through changeLineForm, and saves it through
 * checkChangedLine and then saveChangedLine; changeLine0 edits only an order date. Text1 holds
 * kChangeBoxes boxes addressed by the k...Box constants. The cost and ordered boxes and the
 * taxable check are hidden, but they are still loaded from the form and read back into the typed
 * line. Price, shipped and cigarette price are rounded whenever focus leaves them. asRead_ holds
 * the row the save works from, and it is replaced when a refused save returns a stored row.
 */
#include "orders/ui/order_change_line.h"

#include "platform/messages.h"
#include "platform/ui/qt_text.h"
#include "schema/catalog.h"
#include "schema/order_tables.h"
#include "shell/ui/form_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <variant>

namespace orders::ui {

namespace {

using platform::ui::q;

void setBold(QLabel* label, bool blue = false)
{
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    if (blue)
        label->setStyleSheet("color: blue");
}

// The boxes whose text is rounded to two decimals when the clerk leaves them.
bool roundsOnLeaving(int box) { return box == kPriceBox || box == kShippedBox || box == kCigPriceBox; }

}  // namespace

OrderChangeLine::OrderChangeLine(platform::Database& db, const LookupSets& lookups, const platform::Row& line,
                                 const std::string& pricingOption, QWidget* parent)
    : QDialog(parent), db_(db), lookups_(lookups), asRead_(line)
{
    setObjectName("OrderChangeLine");
    shell::ui::makeFixedDialog(*this, "Order Entry:  Change Line", true);
    // The form supplies everything shown: box texts, captions, the promotion list and what is
    // visible, all worked out from the row, the pricing option and the open promotions.
    const ChangeLineForm form = changeLineForm(line, pricingOption, lookups.openPromo);

    auto* layout = new QVBoxLayout(this);
    // Each label keeps a fixed key in Label1; key 3 is the line-number caption.
    Label1[3] = shell::ui::namedLabel(this, "Label1", q(lineNumberCaption(form.lineNumber)));
    setBold(Label1[3]);
    layout->addWidget(Label1[3]);

    for (int i = 0; i < kChangeBoxes; ++i) {
        Text1[i] = shell::ui::namedLineEdit(this, "Text1");
        Text1[i]->setProperty("Index", i);
        Text1[i]->setText(q(form.text[static_cast<std::size_t>(i)]));
    }
    // The description box holds no more than its column does.
    Text1[kDescriptionBox]->setMaxLength(
        schema::catalog().field(schema::DatabaseKind::Main, schema::kOrderDetail, "Description").size);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* item = new QGridLayout(Frame1);
    Label1[0] = shell::ui::namedLabel(Frame1, "Label1", "Item Number");
    Label1[1] = shell::ui::namedLabel(Frame1, "Label1", "Size");
    Label1[2] = shell::ui::namedLabel(Frame1, "Label1", "Description");
    // Boxes 0 to 2 move into Frame1 and sit under the three captions in the same order.
    for (int i = 0; i < 3; ++i) {
        item->addWidget(Label1[i], 0, i);
        Text1[i]->setParent(Frame1);
        item->addWidget(Text1[i], 1, i);
    }
    // The visible width follows the maxLength set just above, so the setMaxLength call has to come
    // first.
    shell::ui::showDescriptions(Text1[kDescriptionBox], Text1[kDescriptionBox]->maxLength());
    item->setColumnStretch(kDescriptionBox, 1);
    // Item and size are shown but locked; only description, price, quantity shipped, promotion and
    // cigarette price can be changed.
    Text1[kItemBox]->setEnabled(false);
    Text1[kSizeBox]->setEnabled(false);
    layout->addWidget(Frame1);

    Label2 = shell::ui::namedLabel(this, "Label2", q(form.promotionCaption));
    setBold(Label2, true);
    Label2->setVisible(form.showPromotion);
    layout->addWidget(Label2);

    auto* boxes = new QGridLayout;
    Label1[4] = shell::ui::namedLabel(this, "Label1", "Price:");
    Label1[9] = shell::ui::namedLabel(this, "Label1", "Quantity Shipped:");
    Label1[7] = shell::ui::namedLabel(this, "Label1", "Promo Number:");
    Label1[10] = shell::ui::namedLabel(this, "Label1", "Discounted Cigarette Price:");
    Combo2 = new QComboBox(this);
    Combo2->setObjectName("Combo2");
    for (const std::string& e : form.promoList.entries)
        Combo2->addItem(q(e));
    Combo2->setCurrentIndex(form.promoList.selected);
    Combo2->setEnabled(form.promoList.enabled);
    boxes->addWidget(Label1[4], 0, 0);
    boxes->addWidget(Text1[kPriceBox], 0, 1);
    boxes->addWidget(Label1[9], 1, 0);
    boxes->addWidget(Text1[kShippedBox], 1, 1);
    boxes->addWidget(Label1[7], 2, 0);
    boxes->addWidget(Combo2, 2, 1);
    boxes->addWidget(Label1[10], 3, 0);
    boxes->addWidget(Text1[kCigPriceBox], 3, 1);
    layout->addLayout(boxes);
    // Runs after every Label1 entry exists, so each label gets its map key as its Index property.
    for (auto& [index, label] : Label1)
        label->setProperty("Index", index);
    Label1[10]->setVisible(form.showCigPrice);
    Text1[kCigPriceBox]->setVisible(form.showCigPrice);

    Check1 = shell::ui::namedCheckBox(this, "Check1", "Taxable");
    Check1->setChecked(form.taxable);
    // These stay hidden yet are still copied into the typed line, so the check and the save see
    // the cost, the ordered quantity and the taxable flag as the form loaded them.
    for (QWidget* holder : {static_cast<QWidget*>(Text1[kCostBox]), static_cast<QWidget*>(Text1[kOrderedBox]),
                            static_cast<QWidget*>(Check1)})
        holder->hide();

    const auto buttons = shell::ui::addOkCancel(*this, layout, "Command1", "O&K", "Command2", "&Cancel");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(Command1, &QPushButton::clicked, this, &OrderChangeLine::ok);

    // Only the three rounded boxes get the filter, which is why eventFilter can round any
    // QLineEdit it sees.
    for (int i = 0; i < kChangeBoxes; ++i)
        if (roundsOnLeaving(i))
            Text1[i]->installEventFilter(this);
    Text1[kDescriptionBox]->setFocus();
}

bool OrderChangeLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            box->setText(q(roundedBoxText(box->text().toStdString())));
    return QDialog::eventFilter(watched, event);
}

void OrderChangeLine::ok()
{
    ChangedLine typed;
    for (int i = 0; i < kChangeBoxes; ++i)
        typed.text[static_cast<std::size_t>(i)] = Text1[i]->text().toStdString();
    typed.taxable = Check1->isChecked();
    typed.promoEntry = Combo2->currentText().toStdString();
    // A refusal names a box and a message. Focus returns to that box only when it is visible,
    // because a hidden box, such as cost, ordered or the cigarette price on other lines, cannot
    // take focus.
    if (const auto refusal = checkChangedLine(typed)) {
        platform::messages().show(refusal->message);
        if (QLineEdit* box = Text1[refusal->box]; box->isVisible())
            box->setFocus();
        return;
    }
    for (int box : {kOrderedBox, kShippedBox})
        Text1[box]->setText(q(roundedBoxText(Text1[box]->text().toStdString())));
    // A refused save may still return a stored row. asRead_ takes that row so the next O&K works
    // from what is now stored, and the dialog stays open.
    const LineSave result = saveChangedLine(db_, asRead_, typed, lookups_);
    if (result.refusal) {
        platform::messages().show(*result.refusal);
        if (result.stored)
            asRead_ = *result.stored;
        return;
    }
    // saved tells the caller that the line was written; Cancel leaves it false.
    saved = true;
    accept();
}

changeLine0::changeLine0(platform::Date orderDate, QWidget* parent) : QDialog(parent), myChangedDate(orderDate)
{
    setObjectName("changeLine0");
    shell::ui::makeFixedDialog(*this, "Change Order Header Info", false);
    Label1 = shell::ui::namedLabel(this, "Label1", "Order Date:");
    Text1 = shell::ui::namedLineEdit(this, "Text1", 10, true);
    Text1->setText(q(orderDateBoxText(orderDate)));
    Command1 = shell::ui::namedButton(this, "Command1", "OK");
    Command1->setDefault(true);
    Command2 = shell::ui::namedButton(this, "Command2", "Cancel");
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Text1, 0, 1);
    layout->addWidget(Command1, 1, 0);
    layout->addWidget(Command2, 1, 1);
    connect(Command1, &QPushButton::clicked, this, &changeLine0::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Text1->setFocus();
}

void changeLine0::ok()
{
    // readOrderDate gives either a date or a message; on a message the dialog stays open with
    // focus on the box.
    const auto read = readOrderDate(Text1->text().toStdString());
    if (const auto* refusal = std::get_if<platform::MessageRequest>(&read)) {
        platform::messages().show(*refusal);
        Text1->setFocus();
        return;
    }
    // okUpdateH and myChangedDate change only on a valid date, so after Cancel myChangedDate still
    // holds the date passed in.
    okUpdateH = true;
    myChangedDate = std::get<platform::Date>(read);
    accept();
}

}  // namespace orders::ui
