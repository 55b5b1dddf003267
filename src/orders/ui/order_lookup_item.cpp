/*
 * Builds a modal dialog that shows a list of rows beside a panel describing the highlighted row,
 * with OK and Cancel below. Each time it is shown, it clears chosenItem, focuses the list, moves
 * to the first row at or after myText and fills the panel. After that, clicks and key releases on
 * the list refill the panel through the virtual showItemInfo. OK or a double click copies the
 * highlighted row's Item_Number into chosenItem before accepting. OrderLookupItem adds a bold
 * read-only MSA description field below the list row, and OrderLookupPromo starts myText at a
 * single blank.
 */
#include "orders/ui/order_lookup_item.h"

#include "platform/ui/qt_text.h"
#include "shell/ui/form_parts.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders::ui {

namespace {

using platform::ui::q;

}  // namespace

ItemSelection::ItemSelection(const char* name, bool blankForMissing, QWidget* parent)
    : QDialog(parent), blankForMissing_(blankForMissing)
{
    setObjectName(name);
    shell::ui::makeFixedDialog(*this, "Item Selection", true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top, 1);
    // The list takes the top row's stretch, so the info frame keeps its natural width.
    DBList1 = new platform::ui::PickList(this);
    DBList1->setObjectName("DBList1");
    top->addWidget(DBList1, 1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* info = new QVBoxLayout(Frame1);
    Label5 = shell::ui::namedLabel(Frame1, "Label5", "Number");
    Text1 = shell::ui::namedLineEdit(Frame1, "Text1");
    // Text1 only displays the description: it is frameless, read-only and out of the focus chain,
    // so focus stays on the list whose key releases refresh the panel.
    Text1->setFrame(false);
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    shell::ui::showDescriptions(Text1, shell::ui::kDescriptionChars);
    Label2 = shell::ui::namedLabel(Frame1, "Label2", "");
    Label3 = shell::ui::namedLabel(Frame1, "Label3", "");
    Label6 = shell::ui::namedLabel(Frame1, "Label6", "");
    // Label6 stays hidden until a row's info sets showPromotion.
    Label6->setStyleSheet("color: darkred");
    Label6->hide();
    // An initializer_list needs one element type, hence each widget is cast to QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label6)})
        info->addWidget(w);
    info->addStretch();
    top->addWidget(Frame1);

    const auto buttons = shell::ui::addOkCancel(*this, layout, "Command1", "O&K", "Command2", "&Cancel");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;

    // returnItem runs before accept, so chosenItem is already set when exec returns.
    connect(Command1, &QPushButton::clicked, this, [this] {
        returnItem();
        accept();
    });
    connect(DBList1, &QListView::clicked, this, [this] { showItemInfo(); });
    connect(DBList1, &QListView::doubleClicked, this, [this] {
        returnItem();
        accept();
    });
    // Moving with the keys emits no clicked signal, so the filter refreshes the panel on each key
    // release instead.
    DBList1->installEventFilter(this);
}

void ItemSelection::setRows(std::unique_ptr<platform::ListRows> rows)
{
    DBList1->rows().setRows(std::move(rows), "Description");
}

const platform::Row* ItemSelection::highlighted() const
{
    // Yields null when there is no current row; showItemInfo and returnItem both check for that.
    return DBList1->rows().at(DBList1->currentRow());
}

void ItemSelection::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // An earlier answer is cleared on every opening, so Cancel leaves chosenItem empty even on a
    // reused dialog.
    chosenItem.reset();
    DBList1->setFocus();
    // With no rows, there is nothing to position and the panel is left as it was.
    if (rowCount() == 0)
        return;
    // Past every description, the list ends on its last row.
    const auto at = DBList1->rows().rows()->firstAtOrAfter(platform::Value(myText));
    // For example, with 5 rows and no description at or after myText, at is empty and row 4
    // becomes current.
    DBList1->setCurrentRow(at ? static_cast<int>(*at) : rowCount() - 1, true);
    showItemInfo();
}

bool ItemSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBList1 && event->type() == QEvent::KeyRelease)
        showItemInfo();
    return QDialog::eventFilter(watched, event);
}

void ItemSelection::showItemInfo()
{
    const platform::Row* item = highlighted();
    if (!item)
        return;
    const ItemInfo info = itemInfo(*item, blankForMissing_);
    Label5->setText(q(info.number));
    Text1->setText(q(info.description));
    Label2->setText(q(info.size));
    Label3->setText(q(info.retail));
    Label6->setText(q(info.promotion));
    Label6->setVisible(info.showPromotion);
}

void ItemSelection::returnItem()
{
    // When nothing is highlighted, chosenItem stays empty, yet accept still follows, so alphaItem
    // reports false.
    if (const platform::Row* item = highlighted())
        chosenItem = (*item)["Item_Number"].textOr();
}

OrderLookupItem::OrderLookupItem(QWidget* parent) : ItemSelection("OrderLookupItem", true, parent)
{
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto* msa = new QVBoxLayout(Frame2);
    Text2 = shell::ui::namedLineEdit(Frame2, "Text2");
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::NoFocus);
    shell::ui::showDescriptions(Text2, shell::ui::kDescriptionChars);
    QFont bold = Text2->font();
    bold.setBold(true);
    Text2->setFont(bold);
    msa->addWidget(Text2);
    // layout() is the QVBoxLayout made by the base constructor; index 1 places Frame2 right after
    // the list-and-panel row.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, Frame2);
}

void OrderLookupItem::showItemInfo()
{
    // The base fills the panel first; the MSA text always uses blanks for missing values, matching
    // the true passed to the base.
    ItemSelection::showItemInfo();
    if (const platform::Row* item = highlighted())
        Text2->setText(q(itemInfo(*item, true).msaDescription));
}

OrderLookupPromo::OrderLookupPromo(QWidget* parent) : ItemSelection("OrderLookupPromo", false, parent)
{
    // A single blank makes showEvent open at the first description at or after " ".
    myText = " ";
}

}  // namespace orders::ui
