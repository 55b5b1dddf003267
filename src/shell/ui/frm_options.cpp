/*
 * Builds the Options screen, binds its boxes and lists to columns of the Settings table, and
 * validates edits before the binder stores them. Combo3 is not bound itself: it mirrors the hidden
 * Text9, which holds the stored index. Choosing in the list writes the index back into Text9, and
 * showIncludePrices moves the list to Text9's value at load and on each activation. OK is the only
 * way out and closes through storeOnClose.
 */
#include "shell/ui/frm_options.h"

#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/options_tools.h"
#include "shell/settings_rules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::ui {

namespace {

void addEntries(QComboBox* combo, const std::vector<std::string>& entries)
{
    for (const auto& entry : entries)
        combo->addItem(QString::fromStdString(entry));
}

// The lists are not editable, so only their own entries can be chosen.
QComboBox* pickList(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    return combo;
}

}  // namespace

frmOptions::frmOptions(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("frmOptions");
    makeFixedDialog(*this, "Options", false);
    build();

    // Loading: the lists first, then the record replaces their selections.
    addEntries(Combo1, dataImportTypeEntries());
    // Combo2 and Combo3 start on their first entry before the record is loaded.
    addEntries(Combo2, excelVersionEntries());
    Combo2->setCurrentIndex(0);
    addEntries(Combo3, includePricesEntries());
    Combo3->setCurrentIndex(0);

    db_.emplace(globals().mainDbPath);
    // Validation runs only when the binder reports a change, so an untouched record never meets
    // the checks; a failed check returns false to the binder.
    binder_.setValidate([this](platform::ui::BinderAction, bool changed) { return !changed || validate(); });
    binder_.setTable(*db_, "Settings");
    const std::pair<QWidget*, const char*> bound[] = {
        {PageBreak, "PickList_PageBreak"}, {Text1, "CustAdd_RangeBegin"}, {Text2, "CustAdd_RangeEnd"},
        {Text4, "VendAdd_RangeBegin"},     {Text3, "Pricing_Option"},     {Text6, "MSA_OutputPath"},
        {Text7, "MSA_Select"},             {Combo1, "wandport"},          {Combo2, "warehouseID"},
        {Text5, "DisketteDrive"},          {Text8, "Invoice_FileName"},   {Text9, "MSA_Include_Prices"},
    };
    for (const auto& [widget, field] : bound)
        binder_.bind(widget, field);
    // Text9 now holds the stored value, so Combo3 can be placed on it.
    showIncludePrices();
}

frmOptions::~frmOptions() = default;

void frmOptions::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* tools = bar->addMenu("Tools");
    tools->setObjectName("mnuTools");
    mnuMaster = tools->addAction("Create Invoice Master Table");
    mnuMaster->setObjectName("mnuMaster");
    layout->setMenuBar(bar);

    PageBreak = namedCheckBox(this, "PageBreak", "Display Promotions in Order Entry Item Lookup");
    layout->addWidget(PageBreak);

    auto* numbers = new QGroupBox("New Number Start At:", this);
    numbers->setObjectName("Frame1");
    auto* numberForm = new QFormLayout(numbers);
    Text1 = namedLineEdit(numbers, "Text1", 6, true);
    Text2 = namedLineEdit(numbers, "Text2", 6, true);
    Text4 = namedLineEdit(numbers, "Text4", 6, true);
    numberForm->addRow("Customer:", Text1);
    numberForm->addRow("Inventory:", Text2);
    numberForm->addRow("Vendor:", Text4);
    layout->addWidget(numbers);

    auto* form = new QFormLayout;
    Text3 = namedLineEdit(this, "Text3", 3);
    // Pricing_Option stays bound and stored while its box is hidden.
    Text3->hide();
    Text6 = namedLineEdit(this, "Text6", 50);
    Text7 = namedLineEdit(this, "Text7", 1, true);
    Combo1 = pickList(this, "Combo1");
    Combo2 = pickList(this, "Combo2");
    // The output drive is a folder: the box holds a whole path.
    Text5 = namedLineEdit(this, "Text5", 255);
    cmdBrowseDrive = namedButton(this, "cmdBrowseDrive", "&Browse...");
    auto* drive = new QHBoxLayout;
    drive->addWidget(Text5, 1);
    drive->addWidget(cmdBrowseDrive);
    Text8 = namedLineEdit(this, "Text8", 20);
    Combo3 = pickList(this, "Combo3");
    Text9 = namedLineEdit(this, "Text9", 1, true);
    // Text9 is hidden; the user picks through Combo3 instead.
    Text9->hide();
    form->addRow("MSA Output Path:", Text6);
    form->addRow("MSA Select:", Text7);
    form->addRow("Data Import Type:", Combo1);
    form->addRow("Excel version:", Combo2);
    form->addRow("Default Output Drive:", drive);
    form->addRow("Special Option:", Text8);
    form->addRow("Include Prices For:", Combo3);
    layout->addLayout(form);

    Command2 = namedButton(this, "Command2", "Create 'Data' folder for import");
    Command1 = namedButton(this, "Command1", "&OK");
    layout->addWidget(Command2);
    layout->addWidget(Command1);

    // syncingCombo3_ stops the move made by showIncludePrices from writing back into Text9, and
    // index -1 (no entry) is never written; otherwise index 2 becomes the text "2" in Text9.
    connect(Combo3, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!syncingCombo3_ && index >= 0)
            Text9->setText(QString::number(index));
    });
    // Both tools act on paths from globals, not on the values in the boxes.
    connect(Command2, &QPushButton::clicked, this, [] { createImportFolder(globals().dataPath); });
    connect(mnuMaster, &QAction::triggered, this, [] { createInvoiceMasterTable(globals().mainDbPath); });
    connect(Command1, &QPushButton::clicked, this, &frmOptions::ok);
    connect(cmdBrowseDrive, &QPushButton::clicked, this, &frmOptions::browseDrive);
    // Kept as a member so the folder picker can be replaced; it gives an empty text on cancel.
    chooseFolder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, "Default Output Drive", start);
    };
}

void frmOptions::browseDrive()
{
    // The picker starts at the current box text; a chosen path is shown with native separators,
    // e.g. backslashes on Windows, and a cancel leaves the box unchanged.
    const QString chosen = chooseFolder(Text5->text());
    if (!chosen.isEmpty())
        Text5->setText(QDir::toNativeSeparators(chosen));
}

void frmOptions::showIncludePrices()
{
    // An empty or unknown Text9 gives no position and leaves Combo3 with no entry selected, index
    // -1.
    const auto position = includePricesPosition(Text9->text().toStdString());
    syncingCombo3_ = true;
    Combo3->setCurrentIndex(position ? *position : -1);
    syncingCombo3_ = false;
}

void frmOptions::changeEvent(QEvent* event)
{
    // Runs each time the screen gains activation, so a Text9 changed in the meantime shows again;
    // the base class still gets the event.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showIncludePrices();
    ButtonOnlyDialog::changeEvent(event);
}

// The number boxes take whole numbers only, so that the record never gets a
// value of the wrong type; the output drive is a full folder path.
bool frmOptions::validate()
{
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {Text1, "Customer number start"},
        {Text2, "Inventory number start"},
        {Text4, "Vendor number start"},
        {Text7, "MSA Select"},
    };
    for (const auto& [box, what] : boxes) {
        // The first bad box wins: its message is shown, it gets focus with its text selected, and
        // the remaining boxes are not checked. The box's own maximum length is passed along, e.g.
        // 6 for the number starts and 1 for MSA Select.
        if (const auto problem = wholeNumberBoxProblem(what, box->text().toStdString(), box->maxLength())) {
            platform::messages().show(*problem, "Invalid Entry");
            box->setFocus();
            box->selectAll();
            return false;
        }
    }
    // Checked only after every number box has passed.
    if (const auto problem = outputDriveProblem(Text5->text().toStdString())) {
        platform::messages().show(*problem, "Invalid Entry");
        Text5->setFocus();
        Text5->selectAll();
        return false;
    }
    return true;
}

void frmOptions::ok()
{
    // Accepts only when storing succeeded or there is no row; otherwise the screen stays open with
    // the failed edit.
    if (storeOnClose(binder_))
        accept();
}

}  // namespace shell::ui
