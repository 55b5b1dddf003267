/*
 * Adds one item at a time from a scanned or typed UPC, in two stages. scan reads the UPC box,
 * reports a code an item already holds, or fills the item data (from the SKU catalogue when it has
 * the code), and processItem then shows that data and locks the UPC box. addNewItem checks the
 * data and writes the item under the next free number above itemStart, and resetItem returns the
 * dialog to the scan stage. upc_ and sku_ are set by scan and read by addNewItem, so an add
 * depends on the scan before it. The main database and the catalogue are opened once in the
 * constructor and held for the dialog's life.
 */
#include "items/ui/add_item.h"

#include "items/item_numbers.h"
#include "items/ui/add_screen_parts.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_height.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace items::ui {

namespace {

using platform::ui::q;
// The box's text as typed; the item rules trim it where they need to.
std::string s(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

addItem::addItem(QWidget* parent) : QDialog(parent)
{
    setObjectName("addItem");
    shell::ui::makeFixedDialog(*this, "Quick Item Add", false);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* tools = bar->addMenu("&Tools");
    tools->setObjectName("mnuTools");
    mnuSaveItem = tools->addAction("Save Item Info");
    mnuSaveItem->setObjectName("mnuSaveItem");
    mnuSaveItem->setShortcut(QKeySequence("Ctrl+S"));
    mnuPaste = tools->addAction("Paste Item Info");
    mnuPaste->setObjectName("mnuPaste");
    mnuPaste->setShortcut(QKeySequence("Ctrl+P"));
    mnuChangeNum = tools->addAction("Change starting item number");
    mnuChangeNum->setObjectName("mnuChangeNum");
    mnuChangeNum->setShortcut(QKeySequence("Ctrl+N"));
    // Nothing enables the save and paste entries.
    mnuSaveItem->setEnabled(false);
    mnuPaste->setEnabled(false);
    layout->setMenuBar(bar);

    auto* codes = new QFormLayout;
    // The project combo, the MSA box and its lookup button come from the same builder the grid
    // screen uses.
    const CodeBoxes boxes = addCodeBoxes(this, codes, "Command5");
    cboProject = boxes.cboProject;
    txtMSA = boxes.txtMSA;
    Command5 = boxes.lookup;
    layout->addLayout(codes);

    auto* scanFrame = new QGroupBox("Scan UPC Number", this);
    QFont bold = scanFrame->font();
    bold.setBold(true);
    scanFrame->setFont(bold);
    auto* scanRow = new QHBoxLayout(scanFrame);
    Text1 = shell::ui::namedLineEdit(scanFrame, "Text1", 20);
    Command3 = shell::ui::namedButton(scanFrame, "Command3", "OK");
    scanRow->addWidget(Text1);
    scanRow->addWidget(Command3);
    layout->addWidget(scanFrame);

    itemData = new QGroupBox(this);
    itemData->setObjectName("itemData");
    auto* fields = new QFormLayout(itemData);
    Text2 = shell::ui::namedLineEdit(itemData, "Text2", 30);
    Text3 = shell::ui::namedLineEdit(itemData, "Text3", 8);
    Text4 = shell::ui::namedLineEdit(itemData, "Text4", 8);
    fields->addRow("Description:", Text2);
    fields->addRow("Items/Unit:", Text3);
    fields->addRow("Price:", Text4);
    Command2 = shell::ui::namedButton(itemData, "Command2", "&Add Item");
    Command4 = shell::ui::namedButton(itemData, "Command4", "&Reset");
    auto* dataButtons = new QHBoxLayout;
    dataButtons->addWidget(Command2);
    dataButtons->addWidget(Command4);
    fields->addRow(dataButtons);
    layout->addWidget(itemData);

    // Starts empty; showStart fills it once itemStart has been read.
    Label6 = shell::ui::namedLabel(this, "Label6", {});
    layout->addWidget(Label6);
    layout->addWidget(shell::ui::namedLabel(
        this, "Label5", "Enter '0' for the UPC and click OK to add an item with no UPC number"));
    layout->addWidget(new QLabel("Ctrl+S : Copy Item Data"));
    layout->addWidget(new QLabel("Ctrl+P : Paste Item Data"));
    Command1 = shell::ui::namedButton(this, "Command1", "E&xit");
    layout->addWidget(Command1, 0, Qt::AlignRight);
    // The item data shows while an item is entered: the window grows for it
    // and shrinks back once the item is added or the entry reset.
    platform::ui::fitHeightToContents(*this);

    connect(Command3, &QPushButton::clicked, this, &addItem::scan);
    connect(Command2, &QPushButton::clicked, this, &addItem::addNewItem);
    connect(Command4, &QPushButton::clicked, this, &addItem::resetItem);
    connect(Command5, &QPushButton::clicked, this, &addItem::lookup);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuChangeNum, &QAction::triggered, this, &addItem::changeStart);

    // The database has to be open before the start setting is read from it, and showStart needs
    // that start.
    db_.emplace(shell::globals().mainDbPath);
    itemStart = itemStartSetting(*db_).start;
    skus_.emplace(shell::globals().skusDbPath);
    showStart();
    cboProject->setCurrentIndex(0);
    // The dialog opens in the scan stage: item data hidden, the UPC box empty and focused, and OK
    // the default button.
    resetItem();
}

addItem::~addItem() = default;

void addItem::showStart() { Label6->setText("Start at: " + QString::number(itemStart)); }

// Without this, Esc would go to QDialog::keyPressEvent, which rejects and so closes the dialog.
void addItem::keyPressEvent(QKeyEvent* event)
{
    // Esc is "&Reset" while item data is entered; the screen has no other way
    // out than "E&xit".
    if (event->key() == Qt::Key_Escape) {
        if (itemData->isVisible())
            resetItem();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Undoes processItem. The default button swaps so that Enter means OK while scanning and "&Add
// Item" while data is entered. The data boxes are not cleared, because scan overwrites all three
// before it shows them again.
void addItem::resetItem()
{
    itemData->hide();
    mnuSaveItem->setEnabled(false);
    mnuPaste->setEnabled(false);
    Text1->setEnabled(true);
    Text1->clear();
    Text1->setFocus();
    Command2->setDefault(false);
    Command3->setDefault(true);
}

// Focus goes to the description when it is empty; otherwise it goes to the price. A catalogue hit
// fills the description and sets the price to "0", so only the price usually needs typing. The UPC
// box is disabled so the code that upc_ describes cannot change under the entry.
void addItem::processItem()
{
    Command3->setDefault(false);
    Command2->setDefault(true);
    itemData->show();
    (Text2->text().isEmpty() ? Text2 : Text4)->setFocus();
    Text1->setEnabled(false);
}

void addItem::scan()
{
    const UpcEntry entry = readUpcEntry(s(Text1));
    // Blank input does nothing at all: no message and no change of stage.
    if (entry.kind == UpcEntry::Kind::Blank)
        return;
    if (entry.kind == UpcEntry::Kind::Refused) {
        platform::messages().show(entry.refusal);
        Text1->setFocus();
        return;
    }
    ScanResult found;
    // A database error is shown and the dialog stays in the scan stage.
    try {
        found = scanUpc(*db_, *skus_, entry);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    // The code is already held by an item: the "Item found: " message is shown and the dialog goes
    // back to scanning, since such a code cannot be added.
    if (found.itemFound) {
        platform::messages().show(*found.itemFound);
        resetItem();
        return;
    }
    // Typing "0" gives NoUpc. scanUpc returns before the catalogue lookup, so sku_ is empty and
    // Items/Unit is "1". With upc_ empty, the add writes no Upc_Number.
    upc_ = entry.kind == UpcEntry::Kind::Upc ? std::optional<std::int64_t>(entry.upc) : std::nullopt;
    // Kept for addSingleItem, which stores the catalogue's UPC, size and pack when there is a row.
    sku_ = found.sku;
    Text2->setText(q(found.description));
    Text3->setText(q(found.itemsPerUnit));
    Text4->setText(q(found.price));
    processItem();
}

void addItem::addNewItem()
{
    SingleAddInput input;
    input.upc = upc_;
    input.sku = sku_;
    input.description = s(Text2);
    input.itemsPerUnit = s(Text3);
    input.price = s(Text4);
    input.project = cboProject->currentText().toStdString();
    input.msaCode = s(txtMSA);
    if (const auto refusal = validateSingleAdd(input)) {
        platform::messages().show(refusal->message);
        // A focus other than Description or ItemsPerUnit goes to the price box. The text is
        // selected so that typing replaces it.
        QLineEdit* box = refusal->focus == SingleAddBox::Description    ? Text2
                         : refusal->focus == SingleAddBox::ItemsPerUnit ? Text3
                                                                          : Text4;
        box->setFocus();
        box->selectAll();
        return;
    }
    try {
        // addSingleItem checks the UPC again inside its transaction, so an item that took the code
        // since the scan is still caught.
        const SingleAddResult added = addSingleItem(*db_, itemStart, input);
        if (added.refusal) {
            platform::messages().show(*added.refusal);
            // A taken UPC cannot be added, so the entry is reset. When no number is free, the data
            // stays shown and the start can be changed from the menu before trying again.
            if (added.upcTaken)
                resetItem();
            return;
        }
        // Reached only when the add succeeded.
        lastAdded = *added.number;
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    // The entry is reset only after a successful add; a refusal or an error leaves the typed data
    // in place.
    resetItem();
}

void addItem::changeStart()
{
    // Nothing is returned when the question is cancelled, and itemStart then stays as it was. The
    // label is refreshed either way.
    if (const auto start = askStartNumber(this, "", itemStart))
        itemStart = *start;
    showStart();
}

void addItem::lookup()
{
    // msaCode keeps the pick even when it is empty; an empty pick leaves the MSA box unchanged.
    msaCode = pickMsaCode(this, "ADDITEM");
    if (!msaCode.empty())
        txtMSA->setText(q(msaCode));
}

}  // namespace items::ui
