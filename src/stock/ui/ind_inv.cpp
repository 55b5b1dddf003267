/*
 * The individual entries screen runs in two stages. In the item stage, the item box is enabled,
 * the details are hidden, the quantity frame is disabled and OK is the default. In the quantity
 * stage (GetItem), only the quantity frame is enabled and Update is the default. getNum moves from
 * the item stage to the quantity stage once the entry is found. updateQty, zeroQty and Esc all end
 * in resetItem, which returns to the item stage. item_ holds the found item number and is the
 * state that showItem, updateQty, zeroQty and the zero menu depend on. A letter typed in the item
 * box opens InvLookupItem, which writes its choice into Text1 and sets alphaItem; getNum then runs
 * on that choice.
 */
#include "stock/ui/ind_inv.h"

#include "platform/messages.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_height.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "stock/stock_adjustments.h"
#include "stock/ui/adjustment_form_parts.h"
#include "stock/ui/inv_lookup_item.h"
#include "stock/ui/stock_form_parts.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock::ui {

using platform::ui::q;

IndInv::IndInv(QWidget* parent) : QDialog(parent)
{
    setObjectName("IndInv");
    setWindowTitle("Inventory: Individual Entries");
    // The box with the focus shows cyan.
    setStyleSheet("QLineEdit:focus { background-color: cyan; }");

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    mnuFileExit = shell::ui::namedAction(file, "mnuFileExit", "E&xit");
    QMenu* opts = bar->addMenu("&Options");
    opts->setObjectName("mnuOptions");
    mnuOptZero = shell::ui::namedAction(opts, "mnuOptZero", "Set Inventory to Zero");

    auto* heading = new QGroupBox(this);
    heading->setObjectName("Frame1");
    Label9 = shell::ui::namedLabel(heading, "Label9", "");
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->addWidget(shell::ui::namedLabel(heading, "Label8", "Adjust:  On-Hand Inventory"));
    headingRow->addWidget(Label9);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Text1 = shell::ui::namedLineEdit(Frame2, "Text1", 12);
    Command3 = shell::ui::namedButton(Frame2, "Command3", "&OK");
    auto* entry = new QHBoxLayout(Frame2);
    entry->addWidget(shell::ui::namedLabel(Frame2, "Label1", "Item Number:"));
    entry->addWidget(Text1);
    entry->addWidget(Command3);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName("Frame3");
    lblItem = shell::ui::namedLabel(Frame3, "lblItem", "");
    lblUpc = shell::ui::namedLabel(Frame3, "lblUpc", "");
    lblDescription = shell::ui::namedLabel(Frame3, "lblDescription", "");
    lblSize = shell::ui::namedLabel(Frame3, "lblSize", "");
    lblRetail = shell::ui::namedLabel(Frame3, "lblRetail", "");
    lblPromotion = shell::ui::namedLabel(Frame3, "lblPromotion", "");
    lblPromotion->setStyleSheet("color: red");
    txtOnHand = shell::ui::namedLineEdit(Frame3, "txtOnHand");
    txtOnHand->setReadOnly(true);
    auto* details = new QVBoxLayout(Frame3);
    for (QWidget* w : std::initializer_list<QWidget*>{lblItem, lblUpc, lblDescription, lblSize, lblRetail,
                                                      lblPromotion})
        details->addWidget(w);
    auto* onHandRow = new QHBoxLayout;
    onHandRow->addWidget(shell::ui::namedLabel(Frame3, "Label2", "Current On-Hand Qty:"));
    onHandRow->addWidget(txtOnHand);
    details->addLayout(onHandRow);

    Frame4 = new QGroupBox(this);
    Frame4->setObjectName("Frame4");
    Text2 = shell::ui::namedLineEdit(Frame4, "Text2", 5);
    Command1 = shell::ui::namedButton(Frame4, "Command1", "&Update");
    auto* quantity = new QHBoxLayout(Frame4);
    quantity->addWidget(shell::ui::namedLabel(Frame4, "Label3", "Quantity:"));
    quantity->addWidget(Text2);
    quantity->addWidget(Command1);
    quantity->addWidget(shell::ui::namedLabel(Frame4, "Label4", "'ESC' to cancel"));

    Command2 = shell::ui::namedButton(this, "Command2", "E&xit");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(heading);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3);
    layout->addWidget(Frame4);
    layout->addWidget(Command2, 0, Qt::AlignRight);
    // The item's details show while its quantity is entered: the window grows
    // for them and shrinks back at the item stage.
    platform::ui::fitHeightToContents(*this);

    // The same filter watches both boxes: Text1 for the typed letter and for Esc, and Text2 for
    // Esc.
    typedLetter_ = std::make_unique<shell::ui::TypedLetter>(Text1);
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    connect(Command3, &QPushButton::clicked, this, &IndInv::getNum);
    connect(Command1, &QPushButton::clicked, this, &IndInv::updateQty);
    // Exit and File > Exit close with accept. Esc pressed in either entry box is swallowed by
    // eventFilter and so never reaches the dialog.
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);
    connect(mnuOptZero, &QAction::triggered, this, &IndInv::mnuOptZero_Click);

    // The database must be opened before lookup_ is built, because the lookup keeps a reference to
    // *db_ and fills its list from it during construction.
    db_.emplace(shell::globals().mainDbPath);
    // alphaItem is passed by reference, so the lookup's returnItem sets this screen's member
    // directly.
    lookup_ = std::make_unique<InvLookupItem>(*db_, Text1, alphaItem, this);
    // Starts in the item stage. This must come after every frame and button exists, since
    // resetItem touches them all.
    resetItem();
}

IndInv::~IndInv() = default;

void IndInv::getNum()
{
    // The zero menu is disabled until an item is shown again; each early return below leaves it
    // that way.
    mnuOptZero->setEnabled(false);
    const std::string entry = Text1->text().toStdString();
    if (!platform::numbers::isNumeric(entry)) {
        platform::messages().show("Non-numeric data was entered", "Invalid Entry");
        return;
    }
    std::optional<std::int64_t> found;
    // A false result means the lookup failed and the error was shown, so the screen stays in the
    // item stage.
    if (!runShowingErrors([&] { found = findItemByEntry(*db_, entry); }))
        return;
    if (!found) {
        platform::messages().show("Item number not found.", "Invalid Item");
        return;
    }
    // item_ must be set before showItem, which dereferences it.
    item_ = found;
    Frame3->show();
    showItem();
    GetItem();
    // Swapping the default buttons makes Enter in the quantity box trigger Update rather than OK.
    Command3->setDefault(false);
    Command1->setDefault(true);
    mnuOptZero->setEnabled(true);
}

void IndInv::GetItem()
{
    Frame2->setEnabled(false);
    Frame3->setEnabled(false);
    Frame4->setEnabled(true);
    // selectAll means the first keystroke replaces the "0" that resetItem left in the box.
    Text2->setFocus();
    Text2->selectAll();
}

void IndInv::resetItem()
{
    // Clearing item_ makes updateQty, zeroQty and the zero menu do nothing until getNum finds
    // another item.
    item_.reset();
    Frame2->setEnabled(true);
    Frame3->hide();
    Frame4->setEnabled(false);
    Text2->setText("0");
    Text1->clear();
    Text1->setFocus();
    Command1->setDefault(false);
    Command3->setDefault(true);
    mnuOptZero->setEnabled(false);
}

void IndInv::showItem()
{
    // If the item can no longer be read, the labels keep whatever they showed before.
    const auto item = readStockItem(*db_, *item_);
    if (!item)
        return;
    lblItem->setText("Item: " + QString::number(item->number));
    // The item box is rewritten with the stored item number, replacing whatever entry found it.
    Text1->setText(QString::number(item->number));
    txtOnHand->setText(q(item->onHand));
    lblUpc->setText("UPC: " + q(item->upc));
    showItemDetails(*item, lblDescription, lblSize, lblRetail, lblPromotion);
}

void IndInv::updateQty()
{
    // An empty result means the text did not parse. The screen stays in the quantity stage with
    // focus back in the box.
    const auto quantity = platform::numbers::parse(Text2->text().toStdString());
    if (!quantity) {
        platform::messages().show("Non-numeric entry", "Invalid Quantity");
        Text2->setFocus();
        return;
    }
    // A zero quantity writes nothing but still returns to the item stage. For example, item 1234
    // with quantity 6 becomes the single pair {1234, 6}, added in units to on-hand with a
    // receiving entry dated receiveDate.
    if (*quantity != 0 && item_)
        runShowingErrors([&] {
            applyAdjustments(*db_, {{*item_, *quantity}}, QtyUnits::Units, StockField::OnHand,
                             ReceivingEntry{receiveDate, ""});
        });
    // Runs whether or not the write succeeded.
    resetItem();
}

void IndInv::zeroQty()
{
    if (item_)
        runShowingErrors([&] { zeroOnHand(*db_, *item_); });
    resetItem();
}

void IndInv::mnuOptZero_Click()
{
    // Without a shown item there is nothing to zero, and no question is asked.
    if (!item_)
        return;
    if (platform::messages().askYesNo(
            "OK to set on-hand for this item to zero? (Note: Their will be no record of this entry.)", "Set to Zero"))
        zeroQty();
}

void IndInv::pickByDescription()
{
    // Cleared before the lookup opens, so only a choice made in this opening (returnItem sets it)
    // leads on to getNum. Cancel leaves it false.
    alphaItem = false;
    lookup_->exec();
    if (alphaItem)
        getNum();
}

bool IndInv::eventFilter(QObject* watched, QEvent* event)
{
    // Computed before the key-type test so that TypedLetter sees every event of Text1, not only
    // key events.
    const bool letterTyped = watched == Text1 && typedLetter_->completes(event);
    // Events other than key events pass through untouched.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Esc is consumed on both press and release, so the dialog never handles it from these boxes;
    // only the release resets the screen.
    if (key->key() == Qt::Key_Escape) {
        // Esc goes back to the item stage, on release; it never closes the screen.
        if (event->type() == QEvent::KeyRelease)
            resetItem();
        return true;
    }
    // A letter typed into the item box; the release of a key that ended a
    // command (Alt+X closing the screen) opens nothing.
    if (letterTyped)
        pickByDescription();
    // Other keys return false so they still reach the box.
    return false;
}

}  // namespace stock::ui
