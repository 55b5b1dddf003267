/*
 * Runs the item master, a maximised editor over the Inventory table. Its boxes are bound through
 * one Binder, and a second Binder over the current item's Inventory_Promotion row is stored
 * together with it. The constructor must build the controls first, then the menus, which need the
 * layout the controls created, then open the data, and then activate. Every move of the item
 * binder calls onRepositioned, which reruns the promotion query for the new item and refreshes the
 * class combo and the promotion indicators. Commands open other screens by name through
 * ScreenRegistry, mostly passing the item number and description as presets, read values back from
 * the result, and usually end with activate.
 */
#include "items/ui/inv_maint.h"

#include "items/item_delete.h"
#include "items/item_master.h"
#include "platform/ui/qt_text.h"
#include "shell/ui/key_filter.h"
#include "platform/clock.h"
#include "platform/db.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/ui/binder.h"
#include "platform/ui/report_renderer.h"
#include "shell/format_routines.h"
#include "shell/globals.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace items::ui {

using platform::Value;
using platform::ui::BinderAction;
using shell::ui::namedAction;
using shell::ui::namedButton;
using shell::ui::namedCheckBox;
using shell::ui::namedLabel;
using shell::ui::namedLineEdit;

namespace {

using platform::ui::q;
std::string s(const QString& t) { return t.toStdString(); }

QComboBox* namedCombo(QWidget* parent, const char* name, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    return combo;
}

// A row of a form: the label's caption, then the box (and a button beside it).
void addRow(QFormLayout* form, const QString& caption, QWidget* box, QWidget* beside = nullptr)
{
    if (!beside) {
        form->addRow(caption, box);
        return;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(beside);
    form->addRow(caption, row);
}

}  // namespace

InvMaint::InvMaint(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("InvMaint");
    // A maximised window with a blank title and no control box, closed only
    // through "&Main Menu".
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setWindowState(Qt::WindowMaximized);

    // The order matters: buildMenus places its bar into the layout buildControls creates, and
    // openData binds the controls buildControls made. Running them in any other order would leave
    // layout() or the widgets missing.
    buildControls();
    buildMenus();
    openData();
    activate();
}

InvMaint::~InvMaint() = default;

void InvMaint::buildControls()
{
    auto* basic = new QGroupBox("Basic Information", this);
    basic->setObjectName("fraBasic");
    auto* basicForm = new QFormLayout(basic);

    txtItem = namedLineEdit(basic, "txtItem", 6);
    // Item numbers are shown but not typed here; a new item's number comes back from the ItemAdd
    // screen.
    txtItem->setEnabled(false);
    lblPromoItem = namedLabel(basic, "lblPromoItem", "Promotional Item");
    lblPromoItem->setStyleSheet("color: red; font-weight: bold;");
    // Stays hidden until showPromoIndicators finds a promotion code above 1 in Text3.
    lblPromoItem->setVisible(false);
    addRow(basicForm, "Item #:", txtItem, lblPromoItem);
    txtDesc = namedLineEdit(basic, "txtDesc", 30);
    addRow(basicForm, "Description:", txtDesc);
    txtUPC = namedLineEdit(basic, "txtUPC", 15, true);
    addRow(basicForm, "UPC #:", txtUPC);
    // Vendor numbers run to six digits: a box of five would cut the number
    // the vendor picker puts into it.
    txtVendor = namedLineEdit(basic, "txtVendor", 6);
    cmdVendorLookup = namedButton(basic, "cmdVendorLookup", "Lookup");
    addRow(basicForm, "Vendor #:", txtVendor, cmdVendorLookup);
    txtVendorItem = namedLineEdit(basic, "txtVendorItem", 5);
    addRow(basicForm, "Vendor Item #:", txtVendorItem);
    txtAltItem = namedLineEdit(basic, "txtAltItem", 28);
    addRow(basicForm, "ALT Item:", txtAltItem);
    cboProject = namedCombo(basic, "cboProject", true);
    // Typed project codes are cut at two characters, the same limit as the listed codes.
    cboProject->lineEdit()->setMaxLength(2);
    addRow(basicForm, "Project Identifier:", cboProject);
    txtSort = namedLineEdit(basic, "txtSort", 6);
    addRow(basicForm, "Sort #:", txtSort);

    auto* sizeFrame = new QGroupBox("Size and Location", this);
    sizeFrame->setObjectName("fraSize");
    auto* sizeForm = new QFormLayout(sizeFrame);
    txtPack = namedLineEdit(sizeFrame, "txtPack", 4);
    addRow(sizeForm, "Pack:", txtPack);
    txtSize = namedLineEdit(sizeFrame, "txtSize", 8);
    addRow(sizeForm, "Size:", txtSize);
    txtOunces = namedLineEdit(sizeFrame, "txtOunces");
    addRow(sizeForm, "Unit Ounces:", txtOunces);
    txtPrice = namedLineEdit(sizeFrame, "txtPrice");
    addRow(sizeForm, "Price:", txtPrice);
    cboClass = namedCombo(sizeFrame, "cboClass", false);
    addRow(sizeForm, "Item Class:", cboClass);
    txtCaseCount = namedLineEdit(sizeFrame, "txtCaseCount", 4);
    addRow(sizeForm, "Case Count:", txtCaseCount);
    txtMSA = namedLineEdit(sizeFrame, "txtMSA", 6);
    cmdMSALookup = namedButton(sizeFrame, "cmdMSALookup", "Lookup");
    addRow(sizeForm, "MSA Category Code:", txtMSA, cmdMSALookup);

    auto* cigFrame = new QGroupBox("Cigarettes Only", sizeFrame);
    cigFrame->setObjectName("fraCig");
    auto* cigForm = new QFormLayout(cigFrame);
    cboPremDisc = namedCombo(cigFrame, "cboPremDisc", false);
    // Neither cigarette combo is editable, so only these fixed entries can be picked.
    cboPremDisc->addItems({"P", "D"});
    addRow(cigForm, "Premium(P)/Discount(D):", cboPremDisc);
    cboCigPack = namedCombo(cigFrame, "cboCigPack", false);
    cboCigPack->addItems({"10", "20", "25"});
    addRow(cigForm, "Pack (10,20,25):", cboCigPack);
    sizeForm->addRow(cigFrame);

    txtSticks = namedLineEdit(sizeFrame, "txtSticks", 4, true);
    addRow(sizeForm, "Stick Count / Items per Unit:", txtSticks);
    txtMSADesc = namedLineEdit(sizeFrame, "txtMSADesc", 50);
    // Watched so that a double-click can offer to copy the description; see eventFilter.
    txtMSADesc->installEventFilter(this);
    addRow(sizeForm, "MSA ALT Description:", txtMSADesc);

    // Text3 shows the promotion code and txtPromoDesc the promotion text. Both are read-only to
    // typing and change only through the Promotion Information dialog's results.
    Text3 = namedLineEdit(sizeFrame, "Text3");
    Text3->setReadOnly(true);
    Text3->setFrame(false);
    Text3->setMaximumWidth(40);
    txtPromoDesc = namedLineEdit(sizeFrame, "txtPromoDesc", 48);
    txtPromoDesc->setReadOnly(true);
    txtPromoDesc->setFrame(false);
    shell::ui::keepStartInView(txtPromoDesc);
    addRow(sizeForm, "Promo:", Text3, txtPromoDesc);

    // Bound but not shown, so that the dialogs can set them.
    txtAltDesc = namedLineEdit(this, "txtAltDesc", 28);
    txtSalesCat = namedLineEdit(this, "txtSalesCat", 2);
    txtClass = namedLineEdit(this, "txtClass", 2);
    txtMSAPromo = namedLineEdit(this, "txtMSAPromo", 10);
    CheckMSA = namedCheckBox(this, "CheckMSA", QString());
    for (QWidget* hidden : std::initializer_list<QWidget*>{txtAltDesc, txtSalesCat, txtClass, txtMSAPromo, CheckMSA})
        hidden->setVisible(false);

    // cmdInquiry and cmdPromo are local here, but onRepositioned finds them again by object name,
    // together with fraBasic and fraSize. Renaming any of the four would make findChild return
    // null there.
    auto* cmdInquiry = namedButton(this, "cmdInquiry", "Inventory &Inquiry");
    auto* cmdPromo = namedButton(this, "cmdPromo", "Promotion Information");
    auto* cmdMainMenu = namedButton(this, "cmdMainMenu", "&Main Menu");
    cmdMainMenu->setDefault(true);

    auto* frames = new QHBoxLayout;
    frames->addWidget(basic);
    frames->addWidget(sizeFrame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdInquiry);
    buttons->addWidget(cmdPromo);
    buttons->addStretch();
    buttons->addWidget(cmdMainMenu);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addStretch();
    layout->addLayout(buttons);

    // Whole-number boxes take digits and Backspace; the number boxes also
    // the decimal point.
    for (QLineEdit* box : {txtUPC, txtSort, txtPack, txtCaseCount})
        shell::ui::KeyFilter::install(box, &items::filterWholeNumberKey);
    // Ounces and price accept the decimal point, and when focus leaves them eventFilter also
    // rounds them to two places.
    for (QLineEdit* box : {txtOunces, txtPrice})
        shell::ui::KeyFilter::install(box, &shell::FilterNumericKey);
    for (QLineEdit* box : {txtOunces, txtPrice})
        box->installEventFilter(this);

    connect(cmdInquiry, &QPushButton::clicked, this, &InvMaint::inventoryInquiry);
    connect(cmdPromo, &QPushButton::clicked, this, &InvMaint::promotionInformation);
    connect(cmdMainMenu, &QPushButton::clicked, this, &InvMaint::mainMenu);
    connect(cmdVendorLookup, &QPushButton::clicked, this, &InvMaint::vendorLookup);
    connect(cmdMSALookup, &QPushButton::clicked, this, &InvMaint::msaCategoryLookup);
    // A combo entry maps to the class number one higher: picking the third entry (index 2) writes
    // 3 into the hidden, bound txtClass, and that value is what gets stored.
    connect(cboClass, qOverload<int>(&QComboBox::activated), this,
            [this](int entry) { txtClass->setText(QString::number(entry + 1)); });
    // This is the reverse direction. Any change to txtClass, including one the binder makes on a
    // move, reselects the combo entry. Setting the index in code does not emit activated, so the
    // two connections never feed each other in a loop.
    connect(txtClass, &QLineEdit::textChanged, this, [this] { selectClassEntry(); });
}

void InvMaint::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName("menuBar");
    // layout() is the QVBoxLayout that buildControls created, and the bar sits above its contents.
    layout()->setMenuBar(bar);

    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    connect(namedAction(file, "mnuFileMain", "&Main Menu"), &QAction::triggered, this, &InvMaint::mainMenu);

    QMenu* edit = bar->addMenu("&Edit");
    edit->setObjectName("mnuEdit");
    QAction* findDesc = namedAction(edit, "mnuFindDesc", "Find By &Description");
    findDesc->setShortcut(Qt::Key_F12);
    connect(findDesc, &QAction::triggered, this, &InvMaint::findByDescription);
    QAction* findNum = namedAction(edit, "mnuFindNum", "Find By &Number");
    findNum->setShortcut(Qt::Key_F11);
    connect(findNum, &QAction::triggered, this, &InvMaint::findByNumber);
    QAction* add = namedAction(edit, "mnuAddItem", "Add New &Item");
    add->setShortcut(Qt::Key_F2);
    connect(add, &QAction::triggered, this, &InvMaint::addNewItem);
    connect(namedAction(edit, "mnuDelete", "&Delete Item"), &QAction::triggered, this, &InvMaint::deleteItem);

    QMenu* reports = bar->addMenu("&Reports");
    reports->setObjectName("mnuReports");
    const std::pair<const char*, const char*> listings[] = {
        {"mnuListSort", "Item Listing by &Sort Number"},
        {"mnuListItem", "Item Listing by &Item Number"},
        {"mnuListDesc", "Item Listing by &Description"},
        {"mnuListAlt", "Item Listing by &ALT Item Number"},
        {"mnuListClass", "Item Listing by Class / Description"},
    };
    // Each index i becomes ItemListing i in itemListing, so the row order of this table decides
    // which listing each menu entry runs.
    for (int i = 0; i < 5; ++i)
        connect(namedAction(reports, listings[i].first, listings[i].second), &QAction::triggered, this,
                [this, i] { itemListing(i); });
    connect(namedAction(reports, "mnuItemTrack", "Item &Tracking Report"), &QAction::triggered, this,
            &InvMaint::itemTrackingReport);

    QMenu* options = bar->addMenu("&Options");
    options->setObjectName("mnuOptions");
    connect(namedAction(options, "mnuAltDesc", "&Alternate Description"), &QAction::triggered, this,
            &InvMaint::alternateDescription);
    // Kept as a member because showPromoIndicators, promotionInformation and componentSetup all
    // read or change whether it is enabled.
    mnuCompPrice = namedAction(options, "mnuCompPrice", "Promotion Code 3: &Component Setup");
    connect(mnuCompPrice, &QAction::triggered, this, &InvMaint::componentSetup);
    connect(namedAction(options, "mnuShipper", "Set Item to MSA 'SHIPPER'"), &QAction::triggered, this,
            &InvMaint::shipperOption);
    connect(namedAction(options, "mnuOpenPromo", "&Open Stock Promotion Setup"), &QAction::triggered, this,
            &InvMaint::openStockPromotionSetup);
}

void InvMaint::openData()
{
    const shell::Globals& g = shell::globals();
    // The item master's own read-write connection, held for the dialog's life. Lists, finds,
    // deletion and reports all go through it.
    db_ = std::make_unique<platform::Database>(g.mainDbPath);
    invData_ = std::make_unique<platform::ui::Binder>();
    promoData_ = std::make_unique<platform::ui::Binder>();

    // The lists are filled before binding, so the class combo already has its entries when the
    // first row's class is selected.
    fillLists();
    // The MSA lookup is enabled only when categoryListPresent finds the list under the data path;
    // bindFields may switch it off again.
    cmdMSALookup->setEnabled(categoryListPresent(g.dataPath));

    invData_->setTable(*db_, "Inventory");
    bindFields();
    // The promotion boxes are stored with the item, in one transaction.
    invData_->storeWith(*promoData_);
    // Validation runs before a store. Only a changed row is normalised, and because
    // normaliseNumberBoxes returns true, validation here never blocks a store itself.
    invData_->setValidate([this](BinderAction, bool changed) { return !changed || normaliseNumberBoxes(); });
    invData_->guardClose(this);
    connect(invData_.get(), &platform::ui::Binder::repositioned, this, &InvMaint::onRepositioned);
    // Called once directly, so the first row's promotion, class and indicators show before any
    // move happens.
    onRepositioned();
}

void InvMaint::fillLists()
{
    for (const std::string& code : programmeCodes(*db_))
        cboProject->addItem(q(code));
    // Entries are added in the order classEntries gives them, which is what makes the combo index
    // plus one the class number.
    for (const ClassEntry& entry : classEntries(*db_))
        cboClass->addItem(q(entry.text));
}

void InvMaint::bindFields()
{
    using platform::DisplayFormat;
    const std::pair<QWidget*, const char*> fields[] = {
        {txtItem, "Item_Number"},
        {txtDesc, "Description"},
        {txtUPC, "Upc_Number"},
        {txtVendor, "Primary_Vendor"},
        {txtVendorItem, "Vendor_ItemNumber"},
        {txtAltItem, "Item_Message"},
        {cboProject, "Project_Identifier"},
        {txtSort, "Sequence"},
        {txtPack, "Pack"},
        {txtSize, "Size"},
        {txtClass, "Price_Class"},
        {txtCaseCount, "CaseCount"},
        {txtMSA, "MSA_Category_Code"},
        {cboPremDisc, "Cig_PremDisc_Code"},
        {cboCigPack, "Cig_Pack"},
        {txtSticks, "Cig_Sticks"},
        {txtMSADesc, "MSA_Description"},
        {Text3, "Cig_Promo_Code"},
        {txtAltDesc, "AltDesc"},
        {txtSalesCat, "Sales_Category"},
    };
    platform::RecordSet& rs = invData_->recordset();
    for (const auto& [widget, field] : fields) {
        // A main database not yet brought up to the MULTICAT fields has no
        // category code: its box stays empty and cannot be edited.
        if (rs.hasField(field))
            invData_->bind(widget, field);
        else
            widget->setEnabled(false);
    }
    // Ounces and price are bound without the field check, and shown with two decimals.
    invData_->bind(txtOunces, "UnitOunces", {DisplayFormat::Fixed2});
    invData_->bind(txtPrice, "Price1", {DisplayFormat::Fixed2});
    // The lookup needs the category field as well as the list checked in openData.
    if (!rs.hasField("MSA_Category_Code"))
        cmdMSALookup->setEnabled(false);
}

// Reruns the promotion query for the current item. With no current item the parameter is NULL, and
// `Item_Number = NULL` matches no row in SQL, so the promotion boxes come up empty. The rowid
// column and updateTable name the Inventory_Promotion row the query reads.
void InvMaint::reloadPromotion()
{
    const std::int32_t item = currentItem();
    platform::QueryOptions options;
    options.updateTable = "Inventory_Promotion";
    promoData_->setQuery(*db_,
                         "SELECT Inventory_Promotion.rowid AS _rowid_, Inventory_Promotion.* FROM Inventory_Promotion "
                         "WHERE Item_Number = ?",
                         {item ? Value(item) : Value::null()}, options);
    // Bindings are made only on the first load; later reloads keep them and change only the query.
    // The MSA promotion fields are bound only when the promotion table has them.
    if (!promoData_->boundWidget("Promotion")) {
        promoData_->bind(txtPromoDesc, "Promotion");
        platform::RecordSet& rs = promoData_->recordset();
        if (rs.hasField("MSA_Promotion_Code"))
            promoData_->bind(txtMSAPromo, "MSA_Promotion_Code");
        if (rs.hasField("MSA_Component"))
            promoData_->bind(CheckMSA, "MSA_Component");
    }
}

void InvMaint::onRepositioned()
{
    // Without an item (an empty item table) nothing can be typed or asked
    // for: there is no row to store it in.
    const bool any = invData_->hasCurrent();
    // The four names are set in buildControls, and each must exist or findChild returns null.
    for (const char* name : {"fraBasic", "fraSize", "cmdInquiry", "cmdPromo"})
        findChild<QWidget*>(name)->setEnabled(any);
    reloadPromotion();
    selectClassEntry();
    showPromoIndicators();
}

void InvMaint::activate()
{
    // addFlag is set when ItemAdd reports a new item. The next activation selects the description
    // for typing and clears the flag, so later activations leave focus where it is.
    if (addFlag) {
        txtDesc->selectAll();
        txtDesc->setFocus();
        addFlag = false;
    }
    showPromoIndicators();
}

// The two indicators come from two sources. The Component Setup menu follows the stored
// Cig_Promo_Code and is enabled only when that code is the number 3. The Promotional Item label
// follows Text3's text and shows for any number above 1. For example, once the promotion dialog
// returns "3" while the stored code is still 1, the label shows but the menu stays disabled until
// the item is stored.
void InvMaint::showPromoIndicators()
{
    const Value stored = invData_->field("Cig_Promo_Code");
    mnuCompPrice->setEnabled(!stored.isNull() && stored.isNumeric() && stored.toDouble() == 3);
    const std::string shown = s(Text3->text());
    const Value box(shown);
    lblPromoItem->setVisible(!shown.empty() && box.isNumeric() && box.toDouble() > 1);
}

void InvMaint::selectClassEntry()
{
    const std::string text = s(txtClass->text());
    // Empty class text is passed as null. When classEntryIndex gives no index, -1 clears the
    // combo's selection.
    const auto entry = classEntryIndex(text.empty() ? Value::null() : Value(text), cboClass->count());
    cboClass->setCurrentIndex(entry.value_or(-1));
}

// Hidden and disabled boxes are included because they are bound as well.
bool InvMaint::normaliseNumberBoxes()
{
    // A number is written back in its plain form; text that is no number
    // stays as typed, for the store to refuse with the box's name.
    for (QLineEdit* box : {txtCaseCount, txtItem, txtSalesCat, txtClass, txtPack, txtVendor, txtSort, txtOunces, txtSticks})
        if (const std::string text = s(box->text()); platform::numbers::isNumeric(text))
            box->setText(q(normalisedNumberText(text)));
    return true;
}

// Stores any pending edit of the item, and through storeWith the promotion row along with it.
bool InvMaint::storeAll() { return invData_->storePending(BinderAction::Store); }

std::int32_t InvMaint::currentItem() const
{
    // 0 means there is no item: before openData, on an empty table, or when the row's Item_Number
    // is null. Commands use this value to do nothing.
    if (!invData_ || !invData_->hasCurrent())
        return 0;
    const Value n = invData_->field("Item_Number");
    return n.isNull() ? 0 : n.toInt32();
}

bool InvMaint::showItem(std::int32_t item)
{
    // Both must agree: findFirst must succeed and the binder must not report noMatch.
    return invData_->findFirst(platform::Criteria("Item_Number", platform::CompareOp::Eq, Value(item))) &&
           !invData_->noMatch();
}

shell::ui::ScreenResult InvMaint::openScreen(const std::string& name, bool withItem)
{
    // Without withItem the screen opens with no presets at all.
    shell::ui::ScreenRequest request{name, {}};
    if (withItem) {
        request.presets["txtItem"] = Value(s(txtItem->text()));
        request.presets["txtDesc"] = Value(s(txtDesc->text()));
    }
    return shell::ui::ScreenRegistry::instance().open(request, this);
}

// ---- commands ------------------------------------------------------------------

void InvMaint::findByDescription() { findThroughLookup("InvLookup"); }

void InvMaint::findByNumber() { findThroughLookup("InvLookupn"); }

void InvMaint::findThroughLookup(const std::string& lookup)
{
    auto result = openScreen(lookup, true);
    // Only a numeric Item_Number moves the screen; any other value leaves it on the current item.
    const Value& item = result.value("Item_Number");
    if (item.isNumeric())
        showItem(item.toInt32());
    activate();
}

void InvMaint::addNewItem()
{
    // Leaving the item for a new one stores its edit first.
    if (!invData_->storePending(BinderAction::AddNew))
        return;
    auto result = openScreen("ItemAdd", false);
    const Value& flag = result.value("addFlag");
    // A true addFlag makes the activate call below select the description of the new item.
    if (!flag.isEmpty() && flag.toBool())
        addFlag = true;
    const Value& item = result.value("Item_Number");
    // The binder is refreshed first so that the row ItemAdd created can be found. A failed refresh
    // skips the move.
    if (item.isNumeric() && invData_->refresh())
        showItem(item.toInt32());
    activate();
}

void InvMaint::deleteItem()
{
    const std::int32_t item = currentItem();
    if (item == 0)
        return;
    ItemDeleteResult result;
    try {
        // deleteItem gets the shared connection, the message sink and today's date. An error it
        // throws is shown and leaves the screen untouched.
        result = items::deleteItem(*db_, item, ItemDeleteOptions{}, platform::messages(), platform::today());
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    // Any outcome other than a deletion or NoSuchItem returns here with the edit kept. NoSuchItem
    // goes on, because the row is already absent and the screen must let go of it.
    if (!result.deleted() && result.outcome != ItemDeleteOutcome::NoSuchItem)
        return;
    // The item is gone: its edit goes with it, and the screen starts again
    // at the first item.
    invData_->cancelPending();
    promoData_->cancelPending();
    invData_->refresh();
    // The confirmation shows only for a real deletion.
    if (result.deleted())
        platform::messages().show("Item and related records were deleted", "Delete Item");
}

void InvMaint::itemListing(int listing)
{
    // The menu's index is cast to ItemListing, and the data path goes into the request with it.
    const auto request = itemListingRequest(static_cast<ItemListing>(listing), shell::globals().dataPath);
    platform::ui::runReportOrShowError(request, *db_, this);
}

void InvMaint::itemTrackingReport()
{
    shell::ui::ScreenRequest request{"ItemTracking", {{"cboReport", Value(1)}}};
    shell::ui::ScreenRegistry::instance().open(request, this);
    activate();
}

void InvMaint::inventoryInquiry()
{
    if (currentItem() == 0)
        return;
    shell::ui::ScreenRequest request{"InvInquiry", {}};
    request.presets["txtItem"] = Value(s(txtItem->text()));
    request.presets["txtDesc"] = Value(s(txtDesc->text()));
    // 1 is the index of the "Inventory Summary" tab in InvInquiry, so the inquiry is asked to open
    // on that tab.
    request.presets["SSTab1"] = Value(1);
    shell::ui::ScreenRegistry::instance().open(request, this);
    activate();
}

void InvMaint::promotionInformation()
{
    if (currentItem() == 0)
        return;
    // Cleared first so that a dialog closed without saving cannot run the component setup because
    // of an earlier save.
    okUpdate = false;
    shell::ui::ScreenRequest request{"PromoDesc", {}};
    request.presets["txtItem"] = Value(s(txtItem->text()));
    request.presets["txtDesc"] = Value(s(txtDesc->text()));
    request.presets["Text3"] = Value(s(Text3->text()));
    request.presets["txtPromoDesc"] = Value(s(txtPromoDesc->text()));
    request.presets["txtMSAPromo"] = Value(s(txtMSAPromo->text()));
    request.presets["CheckMSA"] = Value::boolean(CheckMSA->isChecked());
    const auto result = shell::ui::ScreenRegistry::instance().open(request, this);
    const Value& saved = result.value("okUpdate");
    if (!saved.isEmpty() && saved.toBool()) {
        okUpdate = true;
        // The dialog may have added or removed the promotion row: read it
        // again, then put the new values into the boxes, to be stored with
        // the item.
        reloadPromotion();
        Text3->setText(q(result.value("Text3").textOr()));
        txtPromoDesc->setText(q(result.value("txtPromoDesc").textOr()));
        txtMSAPromo->setText(q(result.value("txtMSAPromo").textOr()));
        const Value& check = result.value("CheckMSA");
        // A missing or null CheckMSA result unchecks the box.
        CheckMSA->setChecked(!check.isEmpty() && !check.isNull() && check.toBool());
        const Value& comp = result.value("mnuCompPrice");
        // The menu follows the dialog's answer only when it gave one; the enabled state then
        // decides below whether component setup runs.
        if (!comp.isEmpty())
            mnuCompPrice->setEnabled(comp.toBool());
    }
    // The component setup follows at once, on the menu state the dialog
    // handed back; activation then goes by the stored code again.
    if (okUpdate && mnuCompPrice->isEnabled())
        componentSetup();
    else
        activate();
}

void InvMaint::vendorLookup()
{
    if (currentItem() == 0)
        return;
    // Reset so that a lookup closed without a pick writes nothing, because 0 leaves txtVendor as
    // it was.
    vendnum = 0;
    shell::ui::ScreenRequest request{"V_Lookup", {{"whereFrom", Value(99)}}};
    const auto result = shell::ui::ScreenRegistry::instance().open(request, this);
    const Value& picked = result.value("vendnum");
    if (picked.isNumeric())
        vendnum = picked.toInt32();
    if (vendnum != 0)
        txtVendor->setText(QString::number(vendnum));
    activate();
}

void InvMaint::msaCategoryLookup()
{
    if (currentItem() == 0)
        return;
    // Cleared for the same reason: an empty code leaves txtMSA unchanged.
    msaCode.clear();
    shell::ui::ScreenRequest request{"msaCatLookup", {{"fromWhere", Value("")}}};
    const auto result = shell::ui::ScreenRegistry::instance().open(request, this);
    const Value& code = result.value("msaCode");
    if (!code.isEmpty() && !code.isNull())
        msaCode = code.toText();
    if (!msaCode.empty())
        txtMSA->setText(q(msaCode));
    activate();
}

void InvMaint::alternateDescription()
{
    if (currentItem() == 0)
        return;
    // Opened with the item's number and description as presets.
    openScreen("AltDesc", true);
    // The dialog stored the alternate description itself: show it.
    invData_->refresh(true);
    activate();
}

void InvMaint::vendorCrossReference()
{
    openScreen("VendXref", true);
    activate();
}

void InvMaint::componentSetup()
{
    // Needs both a current item and the enabled menu, whichever path calls it.
    if (currentItem() == 0 || !mnuCompPrice->isEnabled())
        return;
    openScreen("CompPricing", true);
    activate();
}

void InvMaint::shipperOption()
{
    if (currentItem() == 0)
        return;
    // When shipperOptionOnlyInforms holds for the promotion code, the message only informs.
    // Otherwise Yes writes kShipperSize into the size box, to be stored with the item's next
    // store.
    if (shipperOptionOnlyInforms(s(Text3->text()))) {
        platform::messages().show(shipperOptionText(false), kShipperTitle);
        return;
    }
    if (platform::messages().show(shipperOptionText(true), kShipperTitle, platform::Buttons::YesNo) ==
        platform::Answer::Yes)
        txtSize->setText(kShipperSize);
}

void InvMaint::openStockPromotionSetup()
{
    // Opened without item presets.
    openScreen("PromoCode1", false);
    activate();
}

void InvMaint::copyMsaDescription()
{
    if (currentItem() == 0)
        return;
    // Yes overwrites the MSA description with the description box's current text, including any
    // unstored typing.
    if (platform::messages().show("Copy from Description ?", "Set MSA Description", platform::Buttons::YesNo) ==
        platform::Answer::Yes)
        txtMSADesc->setText(txtDesc->text());
}

void InvMaint::CheckUPC()
{
    // The current item is excluded, so an item's own UPC never counts as a duplicate. A duplicate
    // only shows a warning and blocks nothing.
    const auto other = otherItemWithUpc(*db_, Value(s(txtUPC->text())), currentItem());
    if (other)
        platform::messages().show("The UPC you have entered already exists.", "Duplicate UPC", platform::Buttons::OK,
                                  platform::Icon::Exclamation);
}

void InvMaint::mainMenu()
{
    // Closing goes through the binder first; if the binder refuses, the dialog stays open with the
    // edit.
    if (!invData_->close())
        return;
    accept();
}

bool InvMaint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtMSADesc && event->type() == QEvent::MouseButtonDblClick) {
        copyMsaDescription();
        // The double-click is consumed, so the box does not also select a word.
        return true;
    }
    // FocusOut is not consumed, so the base filter and the box still receive it. A number is
    // rounded by Round2 and rewritten with two decimals, for example 12.5 becomes 12.50. Text that
    // is not a number stays as typed.
    if ((watched == txtOunces || watched == txtPrice) && event->type() == QEvent::FocusOut) {
        auto* box = static_cast<QLineEdit*>(watched);
        const std::string text = s(box->text());
        if (platform::numbers::isNumeric(text)) {
            const double rounded = shell::Round2(Value(text));
            box->setText(q(platform::formatValue(Value(rounded), platform::DisplayFormat::Fixed2)));
        }
    }
    return ButtonOnlyDialog::eventFilter(watched, event);
}

}  // namespace items::ui
