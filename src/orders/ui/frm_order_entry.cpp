/*
 * The order entry screen. It opens its own connection to the main database and an OrderEntry for
 * the order on screen, then builds a customer panel, an item and quantity input row, and a
 * read-only lines grid. Every menu item, button and shortcut runs by name through runCommand,
 * which looks in handlers_ first and otherwise opens the command's registered screen. Entering a
 * line takes two OK presses: the first finds the item (directly or from a list through pickFrom),
 * the second reads the quantity and adds the line through addNewItem. The screen filters every
 * child's key and focus events, and it closes only through closeScreen.
 */
#include "orders/ui/frm_order_entry.h"
#include "orders/ui/input_screen_dialogs.h"
#include "orders/ui/quick_entry_screens.h"

#include "orders/add_line.h"
#include "orders/item_entry.h"
#include "orders/item_lists.h"
#include "orders/line_changes.h"
#include "orders/order_deletes.h"
#include "orders/recall_list.h"
#include "orders/ui/invoice_dialogs.h"
#include "orders/ui/item_input.h"
#include "orders/ui/open_promo_dialog.h"
#include "orders/ui/order_change_line.h"
#include "orders/ui/order_delete_line.h"
#include "orders/ui/order_lookup.h"
#include "orders/ui/order_lookup_item.h"
#include "orders/ui/order_recall.h"
#include "platform/clock.h"
#include "platform/error_message.h"
#include "platform/long_date.h"
#include "platform/messages.h"
#include "platform/ui/grid_headings.h"
#include "platform/ui/qt_text.h"
#include "shell/format_routines.h"
#include "shell/globals.h"
#include "shell/dialog_rules.h"
#include "shell/trim.h"
#include "shell/ui/form_parts.h"
#include "shell/ui/my_input_box.h"
#include "shell/ui/my_msg_box.h"
#include "shell/ui/screen_registry.h"
#include "schema/order_tables.h"

#include <cstdio>

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <variant>

namespace orders::ui {

namespace {

using platform::ui::q;

// A customer field as a label shows it: a missing value as one blank.
QString shown(const platform::Row& row, const char* field)
{
    return q(shell::NullToSpace(row[field]).textOr());
}

// Background of the grid, item box and quantity box while one of them has focus; it goes back to
// white on focus out.
const QColor kFocusColour(0, 255, 255);

// Columns of the lines grid.
constexpr int kDescriptionColumn = 3;
// Indexes into Label6 and the grid columns; the headings over these three money columns are
// right-aligned.
constexpr int kPriceColumn = 7;
constexpr int kTaxColumn = 8;
constexpr int kExtensionColumn = 9;

}  // namespace

frmOrderEntry::frmOrderEntry(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmOrderEntry");
    setWindowTitle("Order Entry");
    // No close box, minimise or maximise button: the screen is left through
    // its "&Main Menu" commands.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);

    // The order object is built over *MyDb, so the connection has to exist first.
    MyDb = std::make_unique<platform::Database>(shell::globals().mainDbPath);
    order = std::make_unique<OrderEntry>(*MyDb, shell::globals().dataPath, platform::today());
    // Copies this order's alternate-number flag into the shell globals, where any code reading
    // shell::globals() sees it.
    shell::globals().altNumFlag = order->flags.altNumFlag;

    buildLayout();
    buildMenus();
    addOwnCommands();
    // The menu check mark starts from the stored setting. The "Invoice Reference:" label and its
    // value are shown only when refFlag is set.
    action("mnuShowPromo")->setChecked(order->settings.showPromo);
    Label1.at(1)->setVisible(order->flags.refFlag);
    CLabel[9]->setVisible(order->flags.refFlag);
    showInvoiceDate();

    // Watches the item box. eventFilter asks it on each event to OInput whether a letter has just
    // been typed.
    typedLetter_ = std::make_unique<shell::ui::TypedLetter>(OInput);
    // The screen sees every key before its controls.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // Starts with no order: the customer labels are empty, the input frame is hidden and the grid
    // shows no lines.
    clearOrderScreen();
}

frmOrderEntry::~frmOrderEntry()
{
    // The two lookup dialogs kept between uses are destroyed here, before the filters are taken
    // off.
    itemLookup_.reset();
    fkeyList_.reset();
    // The controls outlive this screen's own members: no key or focus event
    // may reach the filter once those are gone.
    for (QWidget* w : findChildren<QWidget*>())
        w->removeEventFilter(this);
}

// Gives nullptr for an unknown name. handleKey and refreshCommands call it only with names from
// orderCommands(), all of which buildMenus registered.
QAction* frmOrderEntry::action(const std::string& name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void frmOrderEntry::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    layout->setMenuBar(menuBar);

    Frame2 = new QGroupBox("Order Information", this);
    Frame2->setObjectName("Frame2");
    auto* info = new QGridLayout(Frame2);
    // CLabel 0 to 6 take the customer fields in showOrder, 7 the order number, 8 the order date
    // and 9 the reference.
    for (int i = 0; i < 11; ++i)
        CLabel[i] = shell::ui::namedLabel(Frame2, "CLabel", "");
    for (int i = 0; i < 11; ++i)
        CLabel[i]->setProperty("Index", i);
    // Label1 holds only indexes 0, 1, 8 and 9, which is why Label1.at(1) in the constructor finds
    // an entry.
    Label1[0] = shell::ui::namedLabel(Frame2, "Label1", "Order Number:");
    Label1[1] = shell::ui::namedLabel(Frame2, "Label1", "Invoice Reference:");
    Label1[8] = shell::ui::namedLabel(Frame2, "Label1", "Truck Number:");
    Label1[9] = shell::ui::namedLabel(Frame2, "Label1", "Stop:");
    for (auto& [index, label] : Label1)
        label->setProperty("Index", index);
    Label8 = shell::ui::namedLabel(Frame2, "Label8", "");
    for (int i = 0; i < 5; ++i)
        info->addWidget(CLabel[i], i, 0, 1, 2);
    info->addWidget(Label1[8], 5, 0);
    info->addWidget(CLabel[5], 5, 1);
    info->addWidget(Label1[9], 5, 2);
    info->addWidget(CLabel[6], 5, 3);
    info->addWidget(Label1[0], 0, 2);
    info->addWidget(CLabel[7], 0, 3);
    info->addWidget(CLabel[8], 1, 3);
    info->addWidget(Label1[1], 2, 2);
    info->addWidget(CLabel[9], 2, 3);
    info->addWidget(CLabel[10], 3, 3);
    info->addWidget(Label8, 4, 2, 1, 2);
    layout->addWidget(Frame2);

    FrameInput = new QGroupBox(this);
    FrameInput->setObjectName("FrameInput");
    auto* input = new QGridLayout(FrameInput);
    Label2 = shell::ui::namedLabel(FrameInput, "Label2", "Enter Item");
    OInput = shell::ui::namedLineEdit(FrameInput, "OInput");
    Label3 = shell::ui::namedLabel(FrameInput, "Label3", "Quantity");
    OInputQ = shell::ui::namedLineEdit(FrameInput, "OInputQ");
    Label4 = shell::ui::namedLabel(FrameInput, "Label4", "Size");
    Label5 = shell::ui::namedLabel(FrameInput, "Label5", "Description");
    lblSize = shell::ui::namedLineEdit(FrameInput, "lblSize");
    lblDescription = shell::ui::namedLineEdit(FrameInput, "lblDescription");
    // Size and description are display only; with NoFocus, Tab moves between the item and quantity
    // boxes alone.
    for (QLineEdit* display : {lblSize, lblDescription}) {
        display->setReadOnly(true);
        display->setFocusPolicy(Qt::NoFocus);
    }
    Command5 = shell::ui::namedButton(FrameInput, "Command5", "OK");
    // As the default button, OK also takes Enter in the input boxes, so Enter runs Command5_Click.
    Command5->setDefault(true);
    Command1 = shell::ui::namedButton(FrameInput, "Command1", "Cancel");
    input->addWidget(Label2, 0, 0);
    input->addWidget(Label3, 0, 1);
    input->addWidget(Label4, 0, 2);
    input->addWidget(Label5, 0, 3);
    input->addWidget(OInput, 1, 0);
    input->addWidget(OInputQ, 1, 1);
    input->addWidget(lblSize, 1, 2);
    input->addWidget(lblDescription, 1, 3);
    input->addWidget(Command5, 1, 4);
    input->addWidget(Command1, 1, 5);
    shell::ui::showDescriptions(lblDescription, shell::ui::kDescriptionChars);
    input->setColumnStretch(3, 1);
    // Cancel clears the input directly rather than through runCommand, so it is not a named
    // command.
    connect(Command1, &QPushButton::clicked, this, &frmOrderEntry::ClearInputArea);
    connect(Command5, &QPushButton::clicked, this, [this] { runCommand("Command5"); });
    layout->addWidget(FrameInput);

    static const char* headings[] = {"Line",    "Number",  "Size", "Description", "Ordered",
                                     "Shipped", "Code",    "Price", "Tax",        "Extension"};
    for (int i = 0; i < 10; ++i) {
        Label6[i] = shell::ui::namedLabel(this, "Label6", headings[i]);
        Label6[i]->setProperty("Index", i);
    }

    using platform::DisplayFormat;
    // Each column pairs a heading with a field of orderLinesQuery's result; Extension shows that
    // query's Expr1.
    Data2.setColumns({
        {"Line", "Line_Number"},
        {"Number", "Item_Number"},
        {"Size", "Size"},
        {"Description", "Description"},
        {"Ordered", "Quantity_Ordered"},
        {"Shipped", "Quantity_Shipped"},
        {"Code", "Delivery_Code"},
        {"Price", "Price", DisplayFormat::Currency},
        {"Tax", "Sales_Tax", DisplayFormat::Currency},
        {"Extension", "Expr1", DisplayFormat::Currency},
    });
    // Lines are viewed here; they change only through the menu commands.
    Data2.setAllowAddNew(false);
    Data2.setAllowUpdate(false);
    Data2.setAllowDelete(false);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    // The grid's own header is hidden. The Label6 headings are placed over its columns by
    // GridHeadings, with the description column taking the spare width.
    DBGrid1->horizontalHeader()->hide();
    Data2.attach(DBGrid1);
    // The headings stand over the grid's columns; the description takes the
    // width the window has to spare.
    for (int i : {kPriceColumn, kTaxColumn, kExtensionColumn})
        Label6[i]->setAlignment(Qt::AlignRight);
    headings_ = new platform::ui::GridHeadings(DBGrid1, {Label6.begin(), Label6.end()}, kDescriptionColumn, this);
    layout->addWidget(headings_);
    layout->addWidget(DBGrid1, 1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* buttons = new QHBoxLayout(Frame1);
    Command2 = shell::ui::namedButton(Frame1, "Command2", "&Piece Count");
    Command4 = shell::ui::namedButton(Frame1, "Command4", "&Main Menu");
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command4);
    connect(Command2, &QPushButton::clicked, this, [this] { runCommand("Command2"); });
    // Main Menu first empties the screen and the order object, then closes.
    connect(Command4, &QPushButton::clicked, this, [this] {
        clearOrderScreen();
        closeScreen();
    });
    layout->addWidget(Frame1);
}

void frmOrderEntry::buildMenus()
{
    // A menu is created the first time a command names it, so the menus and their items follow the
    // order of orderCommands().
    std::map<std::string, QMenu*> menus;
    for (const OrderCommand& c : orderCommands()) {
        QMenu*& menu = menus[c.menu];
        if (!menu)
            menu = menuBar->addMenu(q(c.menu));
        if (c.separatorBefore)
            menu->addSeparator();
        auto* a = menu->addAction(q(c.caption));
        a->setObjectName(c.name);
        a->setCheckable(c.checkable);
        if (*c.shortcut) {
            // Shown in the menu; the keys themselves are taken by the
            // screen's key preview (handleKey), from the same table.
            a->setShortcut(QKeySequence(q(c.shortcut)));
            // Qt::WidgetShortcut confines Qt's own shortcut handling to the action's widget,
            // leaving the key itself to handleKey.
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        const std::string name = c.name;
        // The name is copied into the lambda; every trigger runs the command by name through
        // runCommand.
        connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
        actions_[c.name] = a;
    }
}

void frmOrderEntry::runCommand(const std::string& name)
{
    // A database failure of one command is shown; the screen stays usable.
    try {
        // Only platform::Error is caught and shown; any other exception leaves this function.
        dispatch(name);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
}

void frmOrderEntry::onCommand(const std::string& name, std::function<void()> handler)
{
    // A second registration under the same name replaces the first.
    handlers_[name] = std::move(handler);
}

void frmOrderEntry::addOwnCommands()
{
    onCommand("mnuFileExit", [this] { closeScreen(); });
    onCommand("mnuNew", [this] { mnuNew(); });
    onCommand("mnuRecall", [this] { mnuRecall(); });
    onCommand("mnuPick", [this] { clearOrderScreen(); });
    onCommand("mnuDelete", [this] { mnuDelete(); });
    onCommand("mnuChangeLine", [this] { mnuChangeLine(); });
    onCommand("mnuDeleteLine", [this] { mnuDeleteLine(); });
    onCommand("mnuChangeDate", [this] { mnuChangeDate(); });
    onCommand("mnuIRef", [this] { mnuIRef(); });
    onCommand("mnuShowPromo", [this] { mnuShowPromo(); });
    onCommand("mnuPromo", [this] { mnuPromo(); });
    onCommand("mnuFkey", [this] { mnuFkey(); });
    // The grid is reloaded and scrolled to the new lines only when at least one line was added.
    const auto showAdded = [this](int added) {
        if (added > 0) {
            showLines();
            DBGrid1->scrollToBottom();
        }
    };
    onCommand("mnuQuick", [this, showAdded] { showAdded(runQuickEntry(*order, CLabel[0]->text(), this)); });
    // Input screen commands are named by number with two digits, for example screen 3 gives
    // "mnu03"; the 8-byte buffer fits "mnu", up to four digits and the terminator.
    for (int screen = 1; screen <= schema::kInputScreenCount; ++screen) {
        char name[8];
        std::snprintf(name, sizeof name, "mnu%02d", screen);
        onCommand(name, [this, showAdded, screen] { showAdded(getInputScreen(*order, screen, this)); });
    }
    onCommand("mnuToolInput", [this] {
        InputScreenEdit editor(*MyDb, this);
        editor.exec();
        // The input screens are read again after editing, so the next mnuNN command uses the
        // edited definitions.
        order->lookups.inputScreens = readInputScreens(*MyDb);
    });
    onCommand("Command2", [this] { pieceCount(); });
    onCommand("Command5", [this] { Command5_Click(); });
    onCommand("alphaLookup", [this] { alphaLookup(); });
}

void frmOrderEntry::dispatch(const std::string& name)
{
    // A command with no own handler opens the screen its table entry names. One with neither does
    // nothing.
    if (const auto it = handlers_.find(name); it != handlers_.end())
        it->second();
    else if (const OrderCommand* c = findOrderCommand(name); c && *c->opens)
        shell::ui::ScreenRegistry::instance().open(c->opens, this);
}

bool frmOrderEntry::handleKey(const QKeyEvent& key)
{
    // The first command whose shortcut matches consumes the key even when its action is disabled,
    // so a disabled command's key reaches no control.
    const QKeySequence pressed(key.keyCombination());
    for (const OrderCommand& c : orderCommands()) {
        if (!*c.shortcut || QKeySequence(q(c.shortcut)) != pressed)
            continue;
        QAction* a = action(c.name);
        if (a->isEnabled())
            a->trigger();
        return true;
    }
    return false;
}

bool frmOrderEntry::eventFilter(QObject* watched, QEvent* event)
{
    // Evaluated before the switch, so the TypedLetter sees every event sent to OInput, not only
    // key releases.
    const bool letterTyped = watched == OInput && typedLetter_ && typedLetter_->completes(event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (handleKey(*static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // PageUp and PageDown, on release, move focus to the lines grid wherever they were
        // pressed.
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
            DBGrid1->setFocus();
        // A letter typed into the item box opens the item list there; the
        // release of a key that ended a command opens nothing.
        if (letterTyped && order->flags.alphaKeyLookup && order->state() == ScreenState::AwaitingItem) {
            runCommand("alphaLookup");
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (watched == DBGrid1 || watched == OInput || watched == OInputQ) {
            auto* w = static_cast<QWidget*>(watched);
            QPalette p = w->palette();
            p.setColor(QPalette::Base, event->type() == QEvent::FocusIn ? kFocusColour : QColor(Qt::white));
            w->setPalette(p);
        }
        if (event->type() == QEvent::FocusIn || watched == OInput)
            refreshCommands();  // "Promotional Items Lookup" follows the item box
        break;
    default:
        break;
    }
    // Events not consumed above go on to their control as usual.
    return QDialog::eventFilter(watched, event);
}

void frmOrderEntry::refreshCommands()
{
    // The enabled state of every command comes from the order and from whether the item box has
    // focus. Piece Count needs an open order.
    const CommandContext context = order->commandContext(OInput->hasFocus());
    for (const OrderCommand& c : orderCommands())
        action(c.name)->setEnabled(orders::isEnabled(c.enabled, context));
    Command2->setEnabled(context.orderOpen);
}

void frmOrderEntry::clearOrderScreen()
{
    for (QLabel* l : CLabel)
        l->clear();
    ClearInputArea();
    FrameInput->hide();
    // The order is cleared before showLines, so the grid is reloaded for no order.
    order->clear();
    showLines();
    refreshCommands();
}

void frmOrderEntry::ClearInputArea()
{
    OInput->clear();
    // The quantity defaults to 1 for each new entry.
    OInputQ->setText("1");
    OInput->setEnabled(true);
    OInputQ->setEnabled(true);
    lblSize->clear();
    lblDescription->clear();
    order->setItemSelected(false);
    if (FrameInput->isVisible())
        OInput->setFocus();
}

void frmOrderEntry::showItemSelected(const QString& itemNumber, const QString& size, const QString& description)
{
    OInput->setText(itemNumber);
    // The item box stays disabled while an item is selected. setItemSelected(true) makes the next
    // OK read the quantity instead of searching again.
    OInput->setEnabled(false);
    lblSize->setText(size);
    lblDescription->setText(description);
    order->setItemSelected(true);
    OInputQ->setFocus();
    OInputQ->selectAll();
}

void frmOrderEntry::selectItem(const platform::Row& item)
{
    order->currentItem = item;
    showItemSelected(q(item["Item_Number"].textOr()), q(item["Size"].textOr()), q(item["Description"].textOr()));
}

void frmOrderEntry::Command5_Click()
{
    // itemSelect decides which half of the two-step entry this OK press performs.
    if (order->itemSelect)
        enterQuantity();
    else
        enterItem();
}

void frmOrderEntry::enterItem()
{
    // The search ends one of three ways: an item (selected at once), a refusal (shown), or a list
    // of items whose description begins with the entry.
    ItemSearch found = searchItemEntry(*MyDb, OInput->text().toStdString(), order->flags.alphaKeyLookup);
    if (found.item) {
        selectItem(*found.item);
        return;
    }
    if (found.refusal) {
        platform::messages().show(*found.refusal);
        OInput->setFocus();
        return;
    }
    // The items whose description begins with the entry are picked from the
    // item list, which shows them until it is loaded again.
    OrderLookupItem& lookup = itemLookup();
    // The held rows replace whatever the shared item list showed before.
    lookup.setRows(std::make_unique<platform::HeldRows>(std::move(found.descriptionList), "Description"));
    lookup.Command1->setEnabled(true);
    lookup.myText = OInput->text().toStdString();
    OInput->clear();
    pickFrom(lookup);
}

void frmOrderEntry::GetItem()
{
    // findItem gives either the item row or the message to show when the number is not found.
    auto found = findItem(*MyDb, OInput->text().toStdString());
    if (const auto* item = std::get_if<platform::Row>(&found)) {
        selectItem(*item);
        return;
    }
    platform::messages().show(std::get<platform::MessageRequest>(found));
    OInput->setFocus();
}

template <class List>
void frmOrderEntry::pickFrom(List& list)
{
    // Works for any list with exec and chosenItem. The chosen number is put in the item box and
    // looked up again through GetItem.
    list.exec();
    if (list.chosenItem) {
        OInput->setText(q(*list.chosenItem));
        GetItem();
    } else {
        OInput->setFocus();
    }
}

OrderLookupItem& frmOrderEntry::itemLookup()
{
    // Created on first use and kept. mnuShowPromo and mnuNew reset it, so the next use builds it
    // afresh. Only with alphaKeyLookup is it loaded with the full item list here.
    if (!itemLookup_) {
        itemLookup_ = std::make_unique<OrderLookupItem>(this);
        // With alternate numbers in use it lists only what a description
        // search gives it.
        if (order->flags.alphaKeyLookup)
            itemLookup_->setRows(allItemsList(*MyDb));
    }
    return *itemLookup_;
}

void frmOrderEntry::alphaLookup()
{
    OrderLookupItem& lookup = itemLookup();
    lookup.myText = OInput->text().toStdString();
    OInput->clear();
    pickFrom(lookup);
}

void frmOrderEntry::mnuPromo()
{
    OrderLookupPromo promo(this);
    promo.setRows(promotedItemsList(*MyDb));
    OInput->clear();
    // With no promoted items only the message is shown; the item box has already been cleared.
    if (promo.rowCount() == 0) {
        platform::messages().show(noPromotionsMessage());
        return;
    }
    pickFrom(promo);
}

void frmOrderEntry::mnuShowPromo()
{
    // The check mark has toggled itself; the item list reads the items again
    // at its next use.
    itemLookup_.reset();
}

void frmOrderEntry::mnuFkey()
{
    // The list is kept between uses, with its promotion setting from the check mark when it is
    // made. chosen is copied out before a reset, because the reset destroys the list.
    if (!fkeyList_)
        fkeyList_ = std::make_unique<itemInput>(*MyDb, action("mnuShowPromo")->isChecked(), this);
    fkeyList_->Text1->clear();
    fkeyList_->exec();
    const std::optional<std::string> chosen = fkeyList_->chosenItem;
    if (fkeyList_->unloaded)
        fkeyList_.reset();
    if (chosen) {
        OInput->setText(q(*chosen));
        GetItem();
    }
}

void frmOrderEntry::enterQuantity()
{
    // delCodeTest splits a delivery code off the quantity text; the code is stored on the order
    // and only the quantity part stays in the box.
    const LineCode code = delCodeTest(OInputQ->text().toStdString());
    order->dChar = code.code;
    OInputQ->setText(q(code.quantityText));
    const auto quantity = readQuantity(code.quantityText);
    if (const auto* refusal = std::get_if<platform::MessageRequest>(&quantity)) {
        platform::messages().show(*refusal);
        OInputQ->setFocus();
        return;
    }
    const double nQty = std::get<double>(quantity);
    // The accepted quantity is written back in the form quantityText gives it.
    OInputQ->setText(q(quantityText(nQty)));
    const auto chooser = [this](const OpenPromoList& list) { return chooseOpenPromo(list, this); };
    // myResp is preset to 0, so the answer is yes unless the box sets another value before
    // closing.
    const auto returnToStock = [this](const platform::MessageRequest& question) {
        shell::ui::myMsgBox box(this);
        box.setWindowTitle(q(question.title));
        box.Label1->setText(q(question.text));
        box.myResp = 0;
        box.exec();
        return box.myResp == 0;
    };
    // currentItem was set by selectItem on the way to itemSelect being true. Whether or not the
    // line is added, the input is cleared for the next item.
    if (addNewItem(*order, *order->currentItem, nQty, order->dChar, chooser, returnToStock)) {
        showLines();
        DBGrid1->scrollToBottom();
    }
    ClearInputArea();
    OInput->setFocus();
}

void frmOrderEntry::reject()
{
    // Escape only cancels the current entry when the input frame is shown; it never closes the
    // screen.
    if (FrameInput->isVisible())
        Command1->click();
}

void frmOrderEntry::closeEvent(QCloseEvent* event)
{
    // Any close that closeScreen did not start, such as a window manager close, is ignored.
    if (!closing_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void frmOrderEntry::closeScreen()
{
    closing_ = true;
    // A row the grid still holds is stored before the dialog is accepted and closed.
    Data2.storePendingRow();
    accept();
}

void frmOrderEntry::showLines()
{
    const LinesQuery lines = orderLinesQuery(order->currentOrder);
    Data2.setQuery(*MyDb, lines.sql, lines.params, platform::QueryOptions().withTypes(lines.types));
    // The grid is attached again only if it shows another model.
    if (DBGrid1->model() != &Data2)
        Data2.attach(DBGrid1);
}

void frmOrderEntry::showInvoiceDate() { Label8->setText(q(platform::dates::longDate(order->invoiceDate))); }

std::optional<std::int32_t> frmOrderEntry::askLineNumber(const char* prompt)
{
    shell::ui::MyInputBox box(this);
    box.setWindowTitle("Order Entry");
    box.Label1->setText(prompt);
    box.exec();
    // lineRefCancelled is the value MyInputBox leaves when the prompt is cancelled.
    if (box.lineRef == shell::lineRefCancelled)
        return std::nullopt;
    return box.lineRef;
}

std::optional<platform::Row> frmOrderEntry::lineOfOrder(std::int32_t lineRef)
{
    auto line = findOrderLine(*MyDb, order->currentOrder, lineRef);
    if (!line) {
        platform::messages().show(lineNotFoundMessage());
        OInput->setFocus();
    }
    return line;
}

void frmOrderEntry::mnuChangeLine()
{
    const auto lineRef = askLineNumber(shell::lineNumberToChange);
    if (!lineRef)
        return;
    // The header line number edits the order date instead of a detail line.
    if (*lineRef == kHeaderLine) {
        changeHeaderDate();
        return;
    }
    const auto line = lineOfOrder(*lineRef);
    if (!line)
        return;
    OrderChangeLine dialog(*MyDb, order->lookups, *line, order->settings.pricingOption, this);
    dialog.exec();
    if (dialog.saved)
        showLines();
}

void frmOrderEntry::changeHeaderDate()
{
    const auto header = readOrderHeader(*MyDb, order->currentOrder);
    if (!header) {
        platform::messages().show(orderGoneMessage(order->currentOrder));
        return;
    }
    changeLine0 dialog(header->orderDate, this);
    dialog.exec();
    if (!dialog.okUpdateH)
        return;
    // A message comes back only when the order is gone. In that case the date label keeps its old
    // text.
    if (const auto gone = changeOrderDate(*MyDb, order->currentOrder, dialog.myChangedDate)) {
        platform::messages().show(*gone);
        return;
    }
    CLabel[8]->setText(q(platform::dates::toText(platform::DateTime(dialog.myChangedDate))));
}

void frmOrderEntry::mnuDeleteLine()
{
    const auto lineRef = askLineNumber(shell::lineNumberToDelete);
    if (!lineRef)
        return;
    const auto line = lineOfOrder(*lineRef);
    if (!line)
        return;
    OrderDeleteLine dialog(deleteLineForm(*line), this);
    dialog.exec();
    if (!dialog.okFlag)
        return;
    deleteOrderLine(*MyDb, order->currentOrder, *lineRef);
    showLines();
    OInput->setFocus();
}

void frmOrderEntry::mnuDelete()
{
    if (platform::messages().show(orderDeleteQuestion()) != platform::Answer::Yes)
        return;
    deleteOrder(*MyDb, order->currentOrder);
    clearOrderScreen();
}

void frmOrderEntry::mnuRecall()
{
    OrderRecall recall(*MyDb, this);
    recall.exec();
    if (!recall.recallOrder)
        return;
    // Nothing comes back when the chosen order was deleted after the recall list was read.
    const auto header = order->recallOrderSetup(recall.chosenOrder);
    if (!header) {
        platform::messages().show(orderGoneMessage(recall.chosenOrder));
        return;
    }
    showOrder(*header);
}

void frmOrderEntry::mnuNew()
{
    // The item list is read afresh for the new order.
    itemLookup_.reset();
    // newOrder is set to false before the customer is chosen, so a cancelled lookup leaves it
    // false.
    order->newOrder = false;
    OrderLookup lookup(*MyDb, order->flags.altNumFlag, this);
    lookup.Option1->setChecked(true);
    // The cash choice is offered only under cash delivered pricing. The lookup searches
    // alphabetically unless numbers are in use.
    lookup.Frame2->setVisible(order->settings.pricingOption == kCashDeliveredPricing);
    lookup.aLookup = !order->flags.numFlag;
    lookup.exec();
    if (!lookup.chosenCustomer)
        return;

    const OrderHeader header = order->startNew(*lookup.chosenCustomer, lookup.cash());
    // A false result means the customer was missing and the screen has already closed, so no
    // reference is asked for.
    if (!showOrder(header))
        return;
    if (order->flags.refFlag)
        askReference("");
}

bool frmOrderEntry::showOrder(const OrderHeader& header)
{
    const auto customer = order->customerRow();
    if (!customer) {
        platform::messages().show(customerMissingMessage(order->currentCustomer));
        // Without its customer the order cannot be shown, and the whole screen closes.
        closeScreen();
        return false;
    }
    static const char* fields[] = {"C_Name", "C_CoName", "C_Address", "C_City", "C_State", "C_Truck", "C_Stop"};
    for (int i = 0; i < 7; ++i)
        CLabel[i]->setText(shown(*customer, fields[i]));
    CLabel[7]->setText(QString::number(header.orderNumber));
    CLabel[8]->setText(q(platform::dates::toText(platform::DateTime(header.orderDate))));
    CLabel[9]->setText(q(referenceCaption(header, order->flags.refFlag)));
    // The customer's sets are read before the lines are shown and entry begins.
    order->readCustomerSets();
    showLines();
    FrameInput->show();
    ClearInputArea();
    OInput->setFocus();
    refreshCommands();
    return true;
}

bool frmOrderEntry::askReference(const std::string& initial)
{
    InvReference dialog(order->currentOrder, initial, this);
    dialog.exec();
    std::string reference = dialog.invoiceRef;
    // A blank reference becomes the order number, for example order 1234 gets "1234".
    if (shell::trimBlanks(reference).empty())
        reference = std::to_string(order->currentOrder);
    // A refused reference is shown and the caption keeps its previous text.
    if (const auto refusal = order->setReference(reference)) {
        platform::messages().show(*refusal);
        return false;
    }
    CLabel[9]->setText(q(reference));
    CLabel[9]->setVisible(true);
    return true;
}

void frmOrderEntry::mnuIRef()
{
    const auto header = readOrderHeader(*MyDb, order->currentOrder);
    // The stored reference is offered for editing; it is empty when the order header can no longer
    // be read.
    askReference(header ? header->reference : std::string());
}

void frmOrderEntry::mnuChangeDate()
{
    InvoiceDateSet dialog(order->invoiceDate, this);
    dialog.exec();
    if (!dialog.changed)
        return;
    // The new invoice date is kept on the order object and shown under the customer details.
    order->invoiceDate = dialog.invoiceDate;
    showInvoiceDate();
}

void frmOrderEntry::pieceCount()
{
    // The orders:: qualification is needed because the member pieceCount hides the free function
    // of the same name.
    platform::messages().show(pieceCountMessage(orders::pieceCount(*MyDb, order->currentOrder)));
}

}  // namespace orders::ui
