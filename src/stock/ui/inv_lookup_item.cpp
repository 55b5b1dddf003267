/*
 * Lists every item by description and shows the highlighted item's details beside the list. The
 * list is filled once, in the constructor. Each showing (Form_Activate) takes over the text in the
 * caller's item box and clears that box. It then highlights the first description starting with
 * that text. OK or a double click hands the bound item number back, either into the item box with
 * the caller's flag set, or into lookupNumber.
 */
#include "stock/ui/inv_lookup_item.h"

#include "platform/ui/data_list.h"
#include "shell/ui/form_parts.h"
#include "stock/stock_adjustments.h"
#include "stock/ui/adjustment_form_parts.h"
#include "platform/ui/qt_text.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock::ui {

namespace {
using platform::ui::q;
}  // namespace

// db_, itemBox_ and alphaItem_ refer to the caller's objects, which must outlive this dialog.
InvLookupItem::InvLookupItem(platform::Database& db, QLineEdit* itemBox, bool& alphaItem, QWidget* parent)
    : QDialog(parent), db_(db), itemBox_(itemBox), alphaItem_(alphaItem)
{
    setObjectName("InvLookupItem");
    shell::ui::makeFixedDialog(*this, "Item Selection", false);
    DBList1 = new QListWidget(this);
    DBList1->setObjectName("DBList1");
    auto* details = new QGroupBox(this);
    details->setObjectName("Frame1");
    Label1 = shell::ui::namedLabel(details, "Label1", "");
    Label2 = shell::ui::namedLabel(details, "Label2", "");
    Label3 = shell::ui::namedLabel(details, "Label3", "");
    Label4 = shell::ui::namedLabel(details, "Label4", "");
    Label5 = shell::ui::namedLabel(details, "Label5", "");
    Label5->setStyleSheet("color: red");
    Label5->hide();
    auto* lines = new QVBoxLayout(details);
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5})
        lines->addWidget(l);
    lines->addStretch();
    Command1 = shell::ui::namedButton(this, "Command1", "O&K");
    Command1->setDefault(true);
    Command2 = shell::ui::namedButton(this, "Command2", "&Cancel");
    auto* right = new QVBoxLayout;
    right->addWidget(details, 1);
    right->addWidget(Command1);
    right->addWidget(Command2);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(DBList1, 1);
    layout->addLayout(right);

    list_ = std::make_unique<platform::ui::DataList>(DBList1);
    // Each row shows Description and is bound to Item_Number, sorted by description. Items added
    // later appear only in a newly built lookup.
    list_->fill(db_, std::string(kStockItemsByDescription) + " ORDER BY Inventory.Description", {}, "Description",
                "Item_Number");

    // Moving the highlight refreshes the detail labels.
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] { showItemInfo(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { returnItem(); });
    connect(Command1, &QPushButton::clicked, this, &InvLookupItem::returnItem);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

InvLookupItem::~InvLookupItem() = default;

void InvLookupItem::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Form_Activate runs on every showing, not only the first.
    Form_Activate();
}

void InvLookupItem::Form_Activate()
{
    // The box text is taken and then cleared. For example, if the box held "Co", the first
    // description starting with "Co" is highlighted; Qt's MatchStartsWith ignores case by default.
    myText = itemBox_->text().toStdString();
    itemBox_->clear();
    DBList1->setFocus();
    // The list's type-ahead over the text typed before it opened.
    if (!myText.empty()) {
        const auto found = DBList1->findItems(QString::fromStdString(myText), Qt::MatchStartsWith);
        if (!found.isEmpty())
            DBList1->setCurrentItem(found.front());
    }
    showItemInfo();
}

void InvLookupItem::showItemInfo()
{
    const platform::Value key = list_->boundText();
    // An empty bound value means no row is highlighted. The labels are cleared and the promotion
    // label is hidden.
    const auto item = key.isEmpty() ? std::nullopt : readStockItem(db_, key.toInt64());
    if (!item) {
        for (QLabel* l : {Label1, Label2, Label3, Label4})
            l->clear();
        Label5->hide();
        return;
    }
    Label1->setText(QString::number(item->number));
    showItemDetails(*item, Label2, Label3, Label4, Label5);
}

void InvLookupItem::returnItem()
{
    const platform::Value key = list_->boundText();
    // With nothing highlighted there is nothing to hand back.
    if (!key.isEmpty()) {
        // Under "Authorized", the item box and the caller's flag are left alone, so the caller's
        // follow-up on the flag does not run.
        if (fromWhere == "Authorized") {
            lookupNumber = key;
        } else {
            itemBox_->setText(q(key));
            alphaItem_ = true;
        }
    }
    // Closes with accept even when nothing was chosen; the caller tells the cases apart by its
    // flag.
    accept();
}

}  // namespace stock::ui
