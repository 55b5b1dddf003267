/*
 * Builds the Item Movement Report dialog, keeps its controls consistent with the chosen report
 * version and level, and turns its entries into a report run. Changing the version through
 * cboReport_Click resets the level to Summary and shows, hides or enables the vendor, item-number
 * and component controls, while each text box is rewritten by its check when editing finishes. The
 * sort-number and item lookups share tempSort: each Command*_Click seeds it, itemPick overwrites
 * it only when a row is picked and found, and the click then writes it into its box.
 * Command5_Click gathers entries(), builds the request and runs it on a read-only database.
 */
#include "msaconv/ui/item_tracking.h"

#include "msaconv/ui/movement_picker.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/report_renderer.h"
#include "platform/ui/screen_run.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace msaconv::ui {

namespace {

using platform::ui::q;
// Gives a box's text as std::string for the check helpers and entries().
std::string s(const QLineEdit* box) { return box->text().toStdString(); }

// The start value of both date boxes and the value checkDate puts back for a refused date.
QString today() { return q(entryDateText(platform::today())); }

}  // namespace

ItemTracking::ItemTracking(QWidget* parent) : QDialog(parent)
{
    setObjectName("ItemTracking");
    shell::ui::makeFixedDialog(*this, "Item Movement Report", true);
    using shell::ui::namedButton;
    using shell::ui::namedCheckBox;
    using shell::ui::namedLabel;
    using shell::ui::namedLineEdit;

    cboReport = new QComboBox(this);
    cboReport->setObjectName("cboReport");
    cboReport->addItems({"Customer", "Item", "Vendor Summary"});
    Check2 = namedCheckBox(this, "Check2", "NYS");
    Check3 = namedCheckBox(this, "Check3", "Customer Credit Report");
    Text1 = namedLineEdit(this, "Text1", 6);
    Text1->setText("All");
    Command1 = namedButton(this, "Command1", "Lookup");
    Text8 = namedLineEdit(this, "Text8", 3);
    Text8->setText("All");
    vendorFrame = new QGroupBox(this);
    Text2 = namedLineEdit(vendorFrame, "Text2", 6);
    Text2->setText("All");
    Command2 = namedButton(vendorFrame, "Command2", "Lookup");
    auto* vendorLayout = new QHBoxLayout(vendorFrame);
    vendorLayout->addWidget(namedLabel(vendorFrame, "Label2", "Vendor Number:"));
    vendorLayout->addWidget(Text2);
    vendorLayout->addWidget(Command2);
    Text3 = namedLineEdit(this, "Text3", 6);
    // 0 and 999999 span the whole sort range; cboReport_Click restores these values for the Item
    // version.
    Text3->setText("0");
    Command3 = namedButton(this, "Command3", "Lookup");
    Text4 = namedLineEdit(this, "Text4", 6);
    Text4->setText("999999");
    Command4 = namedButton(this, "Command4", "Lookup");
    Label7 = namedLabel(this, "Label7", "or enter Item Number:");
    Text7 = namedLineEdit(this, "Text7", 6);
    Command7 = namedButton(this, "Command7", "Lookup");
    Label9 = namedLabel(this, "Label9", "Item Description");
    // Shown only for the Item version, where it holds the description of the item picked by
    // number.
    Label9->hide();
    Text5 = namedLineEdit(this, "Text5", 10);
    Text6 = namedLineEdit(this, "Text6", 10);
    Text5->setText(today());
    Text6->setText(today());
    Option1 = new QRadioButton("Summary", this);
    Option2 = new QRadioButton("Detail", this);
    Option3 = new QRadioButton("Totals", this);
    Option1->setObjectName("Option1");
    Option2->setObjectName("Option2");
    Option3->setObjectName("Option3");
    Option1->setChecked(true);
    Check1 = namedCheckBox(this, "Check1", "Show Component Totals");
    Command5 = namedButton(this, "Command5", "O&K");
    Command6 = namedButton(this, "Command6", "&Cancel");
    // Neither button takes the dialog's default role when it gets focus.
    Command5->setAutoDefault(false);
    Command6->setAutoDefault(false);

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds a label, a box and an optional lookup button as one grid row and advances row; rows
    // placed with grid->addWidget directly advance it with row++.
    auto line = [&](const char* name, const char* caption, QWidget* box, QWidget* button = nullptr) {
        grid->addWidget(namedLabel(this, name, caption), row, 0);
        grid->addWidget(box, row, 1);
        if (button)
            grid->addWidget(button, row, 2);
        ++row;
    };
    line("Label10", "Report Version:", cboReport);
    grid->addWidget(Check2, row, 1);
    grid->addWidget(Check3, row++, 2);
    line("Label1", "Customer Number:", Text1, Command1);
    line("Label8", "State:", Text8);
    // The vendor frame spans all three columns; cboReport_Click hides it for Vendor Summary, index
    // 2.
    grid->addWidget(vendorFrame, row++, 0, 1, 3);
    line("Label3", "Starting Sort Number:", Text3, Command3);
    line("Label4", "Ending Sort Number:", Text4, Command4);
    grid->addWidget(Label7, row, 0);
    grid->addWidget(Text7, row, 1);
    grid->addWidget(Command7, row++, 2);
    grid->addWidget(Label9, row++, 1, 1, 2);
    line("Label5", "Starting Date:", Text5);
    line("Label6", "Ending Date:", Text6);
    auto* levels = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Option3, Check1})
        levels->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command5);
    buttons->addWidget(Command6);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(levels);
    layout->addLayout(buttons);

    // Fires only when the index really changes, so setCurrentIndex(0) from a check box resets the
    // form only when another version was chosen.
    connect(cboReport, &QComboBox::currentIndexChanged, this, [this] { cboReport_Click(); });
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                chooseLevel();
        });
    for (QCheckBox* c : {Check2, Check3})
        connect(c, &QCheckBox::toggled, this, [this](bool on) {
            // NYS and the credit report belong to the Customer version, so ticking either switches
            // back to it.
            if (on)
                cboReport->setCurrentIndex(0);
        });
    // Each box is overwritten with whatever its check returns for the typed text, so a bad entry
    // is replaced in place.
    connect(Text1, &QLineEdit::editingFinished, this, [this] { Text1->setText(q(checkNumberOrAll(s(Text1)))); });
    connect(Text2, &QLineEdit::editingFinished, this, [this] { Text2->setText(q(checkNumberOrAll(s(Text2)))); });
    connect(Text8, &QLineEdit::editingFinished, this, [this] { Text8->setText(q(checkState(s(Text8)))); });
    connect(Text3, &QLineEdit::editingFinished, this, [this] { Text3->setText(q(checkNumber(s(Text3), "0"))); });
    connect(Text4, &QLineEdit::editingFinished, this, [this] { Text4->setText(q(checkNumber(s(Text4), "999999"))); });
    connect(Text7, &QLineEdit::editingFinished, this, [this] { Text7->setText(q(checkNumber(s(Text7), "0"))); });
    connect(Text5, &QLineEdit::editingFinished, this, [this] { checkDate(Text5, "Invalid Starting Date"); });
    connect(Text6, &QLineEdit::editingFinished, this, [this] { checkDate(Text6, "Invalid Ending Date"); });
    connect(Command1, &QPushButton::clicked, this, &ItemTracking::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ItemTracking::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ItemTracking::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &ItemTracking::Command4_Click);
    connect(Command7, &QPushButton::clicked, this, &ItemTracking::Command7_Click);
    connect(Command5, &QPushButton::clicked, this, &ItemTracking::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &QDialog::reject);
    // Applies the Customer version's rules to the starting state of the form.
    cboReport_Click();
}

void ItemTracking::chooseLevel()
{
    // Unticking first means a component choice made under Totals is never carried into another
    // level.
    Check1->setChecked(false);
    Check1->setVisible(Option3->isChecked());
}

void ItemTracking::cboReport_Click()
{
    // When Option1 was off, this also runs chooseLevel through the toggled handler; the direct
    // call covers the case where it was already on.
    Option1->setChecked(true);
    chooseLevel();
    const int version = cboReport->currentIndex();
    const bool customer = version == 0, item = version == 1;
    // Detail is enabled for Customer and disabled for Vendor Summary; for Item it keeps the state
    // the previous version left.
    if (customer)
        Option2->setEnabled(true);
    else if (!item)
        Option2->setEnabled(false);
    Option3->setEnabled(true);
    // Customer shows Check1 editable, Item hides it unticked, and Vendor Summary shows it ticked
    // and locked, so a vendor report always asks for component totals.
    if (customer) {
        Check1->setVisible(true);
        Check1->setEnabled(true);
    } else if (item) {
        Check1->setChecked(false);
        Check1->setVisible(false);
    } else {
        Check1->setChecked(true);
        Check1->setVisible(true);
        Check1->setEnabled(false);
    }
    Check2->setEnabled(customer);
    Check3->setEnabled(customer);
    // The customer and vendor filters go back to All on every version change, and the sort range
    // and item number are reset only for Item.
    Text1->setText("All");
    Text2->setText("All");
    vendorFrame->setVisible(version != 2);
    if (item) {
        Text3->setText("0");
        Text4->setText("999999");
        Text7->setText("0");
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, Text7, Command7})
        w->setVisible(item);
    Label9->setText("");
    Label9->setVisible(item);
}

void ItemTracking::checkDate(QLineEdit* box, const char* message)
{
    // A date that parseEntryDate accepts stays as typed; otherwise the user is told, the box goes
    // back to today and keeps focus.
    if (parseEntryDate(s(box)))
        return;
    platform::messages().show(message, "Invalid Date");
    box->setText(today());
    box->setFocus();
}

void ItemTracking::itemLookup(bool itemNumbers)
{
    // If the picker or the query throws, runShowingErrors shows the error and tempSort keeps the
    // seed its click set.
    platform::ui::runShowingErrors([&] { itemPick(itemNumbers); });
}

void ItemTracking::itemPick(bool itemNumbers)
{
    // Item numbers are picked by description and sort numbers by sort order.
    MovementPicker picker(itemNumbers ? MovementPickerKind::ItemByDescription : MovementPickerKind::ItemBySort, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    const platform::Value key = picker.chosenKey();
    // Cancel, an empty or null key, or no matching Inventory row leaves tempSort as the caller
    // seeded it.
    if (key.isEmpty() || key.isNull())
        return;
    platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
    const auto row = db.queryFirst("SELECT Item_Number, Description, Sequence FROM Inventory WHERE Item_Number = ?",
                                   {key});
    if (!row)
        return;
    // Only an item-number pick under the Item version takes Item_Number and shows the description,
    // with a single blank when the description is missing.
    if (itemNumbers && cboReport->currentIndex() == 1) {
        tempSort = static_cast<std::int32_t>(row->at(0).toInt64());
        const platform::Value& d = row->at(1);
        Label9->setText(d.isNull() || d.isEmpty() ? QString(" ") : q(d.toText()));
    } else {
        // An item without a sort number hands back 0.
        tempSort = row->at(2).isNull() ? 0 : static_cast<std::int32_t>(row->at(2).toInt64());
    }
}

void ItemTracking::Command3_Click()
{
    // A sort-range lookup clears the single item number and its description, so the two ways of
    // choosing items are not mixed.
    Text7->setText("0");
    Label9->setText("");
    tempSort = 0;
    itemLookup(false);
    Text3->setText(QString::number(tempSort));
}

void ItemTracking::Command4_Click()
{
    Text7->setText("0");
    Label9->setText("");
    // The seed is what the ending box receives when the lookup is cancelled or finds nothing.
    tempSort = 9999999;
    itemLookup(false);
    Text4->setText(QString::number(tempSort));
}

void ItemTracking::Command7_Click()
{
    // A cancelled pick writes 0, the same value that the sort lookups and a change to the Item
    // version put in Text7.
    tempSort = 0;
    itemLookup(true);
    Text7->setText(QString::number(tempSort));
}

// A picker whose list cannot be read says why and writes nothing.
void ItemTracking::pickInto(MovementPickerKind kind, QLineEdit* box)
{
    platform::ui::runShowingErrors([&] {
        MovementPicker picker(kind, this);
        // Only an accepted, non-empty choice is written, and otherwise the box keeps its text.
        if (picker.exec() == QDialog::Accepted && !picker.chosenKey().isEmpty())
            box->setText(q(picker.chosenKey().toText()));
    });
}

void ItemTracking::Command1_Click() { pickInto(MovementPickerKind::Customer, Text1); }

void ItemTracking::Command2_Click() { pickInto(MovementPickerKind::Vendor, Text2); }

MovementEntries ItemTracking::entries() const
{
    MovementEntries e;
    // The combo index is cast straight to MovementVersion, so the order of its items must match
    // that enum's order.
    e.version = static_cast<MovementVersion>(cboReport->currentIndex());
    // Summary is the fallback when neither Detail nor Totals is checked.
    e.level = Option2->isChecked() ? MovementLevel::Detail
              : Option3->isChecked() ? MovementLevel::Totals
                                     : MovementLevel::Summary;
    e.customer = s(Text1);
    e.state = s(Text8);
    e.vendor = s(Text2);
    e.from = s(Text3);
    e.to = s(Text4);
    e.item = s(Text7);
    e.start = s(Text5);
    e.end = s(Text6);
    e.component = Check1->isChecked();
    e.nys = Check2->isChecked();
    e.credit = Check3->isChecked();
    return e;
}

void ItemTracking::Command5_Click()
{
    try {
        // A platform::Error thrown while building the run or the request is shown under the title
        // "Invalid Date", and then no database is opened.
        const auto request = movementRequest(movementRun(entries()));
        platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
        platform::ui::runReportOrShowError(request, db, this);
    } catch (const platform::Error& e) {
        platform::messages().show(e.description(), "Invalid Date");
    }
}

}  // namespace msaconv::ui
