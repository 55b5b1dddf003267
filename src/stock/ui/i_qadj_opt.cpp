/*
 * Collects the options for stock adjustment (date received, reference, vendor, item range, display
 * order, non-zero filter and a hidden on-hand/counted mode) and hands them to the next screen as a
 * registry preset map. optionsFrom and presetsOf are the two directions of that map over the same
 * eight keys, which match the boxes' object names. The numeric boxes are set back to their
 * defaults when left, or when OK is pressed, if they hold no number. The date is checked and
 * rewritten before either follow-on screen opens. The vendor box and combo follow each other
 * through a DataList filled once from the Vendor table.
 */
#include "stock/ui/i_qadj_opt.h"

#include "items/item_master.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/ui/data_list.h"
#include "shell/globals.h"
#include "shell/ui/key_filter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace stock::ui {

namespace {

using platform::Value;

// Shorthand for every read of a line edit in this file.
std::string text(const QLineEdit* box) { return box->text().toStdString(); }

QRadioButton* option(QWidget* parent, const char* name, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

// A box that is no number takes its default.
void orDefault(QLineEdit* box, const char* value)
{
    // For example, "abc" left in the To box becomes "999999", while "12" stays as typed.
    if (!platform::numbers::isNumeric(text(box)))
        box->setText(value);
}

void showInvalidDate()
{
    platform::messages().show("Date entered is not a valid date! Please re-enter", "Invalid Date Entered");
}

}  // namespace

AdjustmentOptions optionsFrom(const shell::ui::ScreenRequest& request)
{
    AdjustmentOptions o;
    // These keys must match those written by presetsOf below, or an option would not survive the
    // trip between screens.
    o.from = request.preset("txtFromSeq").textOr();
    o.to = request.preset("txtToSeq").textOr();
    o.vendor = request.preset("txtVendor").textOr();
    o.dateReceived = request.preset("txtDateRec").textOr();
    o.reference = request.preset("txtReference").textOr();
    o.bySort = request.preset("sortFlag").toBool();
    o.nonZeroOnly = request.preset("Check1").toBool();
    o.countedMode = request.preset("Option2").toBool();
    return o;
}

std::map<std::string, Value> presetsOf(const AdjustmentOptions& o)
{
    // "firstTime" is not among these keys; Command1_Click adds it only for the quick screen.
    return {{"txtFromSeq", Value(o.from)},         {"txtToSeq", Value(o.to)},
            {"txtVendor", Value(o.vendor)},        {"txtDateRec", Value(o.dateReceived)},
            {"txtReference", Value(o.reference)},  {"sortFlag", Value(o.bySort)},
            {"Check1", Value(o.nonZeroOnly)},      {"Option2", Value(o.countedMode)}};
}

I_QAdjOpt::I_QAdjOpt(QWidget* parent) : QDialog(parent)
{
    setObjectName("I_QAdjOpt");
    shell::ui::makeFixedDialog(*this, "Options for Inventory Adjustments", false);

    txtDateRec = shell::ui::namedLineEdit(this, "txtDateRec");
    txtDateRec->setAlignment(Qt::AlignCenter);
    txtReference = shell::ui::namedLineEdit(this, "txtReference", 20);
    txtVendor = shell::ui::namedLineEdit(this, "txtVendor", 5);
    cboVendor = new QComboBox(this);
    cboVendor->setObjectName("cboVendor");
    txtFromSeq = shell::ui::namedLineEdit(this, "txtFromSeq", 6);
    txtToSeq = shell::ui::namedLineEdit(this, "txtToSeq", 6);
    // The same values orDefault restores, so an untouched range covers every number from 0 to
    // 999999.
    txtFromSeq->setText("0");
    txtToSeq->setText("999999");

    auto* frame = new QGroupBox("Display by: ", this);
    frame->setObjectName("Frame1");
    Option4 = option(frame, "Option4", "Sort Number");
    Option5 = option(frame, "Option5", "Item Number");
    Option4->setChecked(true);
    auto* order = new QHBoxLayout(frame);
    order->addWidget(Option4);
    order->addWidget(Option5);
    Check1 = shell::ui::namedCheckBox(this, "Check1", "Display Items Qty <> 0");

    auto* mode = new QGroupBox(this);
    mode->setObjectName("Frame2");
    Option1 = option(mode, "Option1", "Adjust Inventory On Hand Quantities");
    Option2 = option(mode, "Option2", "Adjust Counted Inventory Quantities");
    Option1->setChecked(true);
    auto* modes = new QVBoxLayout(mode);
    modes->addWidget(Option1);
    modes->addWidget(Option2);
    // Hidden, so the user cannot change the mode here; options() still reads Option2, which stays
    // unchecked unless code sets it.
    mode->hide();

    Command1 = shell::ui::namedButton(this, "Command1", "&OK");
    Command1->setDefault(true);
    Command3 = shell::ui::namedButton(this, "Command3", "Individual Entries");
    Command2 = shell::ui::namedButton(this, "Command2", "&Cancel");

    auto* grid = new QGridLayout(this);
    int row = 0;
    // Each call puts the label in column 0, the field in column 1 and an optional extra widget in
    // column 2, then moves down a row, so rows appear in call order.
    const auto addRow = [&](const char* name, const QString& caption, QWidget* field, QWidget* beside = nullptr) {
        grid->addWidget(shell::ui::namedLabel(this, name, caption), row, 0);
        grid->addWidget(field, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    addRow("Label1", "Date Received:", txtDateRec);
    addRow("Label2", "PO# or other Reference Number", txtReference);
    addRow("Label3", "Vendor Number:", txtVendor, shell::ui::namedLabel(this, "Label4", "99999 = All Vendors"));
    addRow("Label5", "Vendor Lookup:", cboVendor);
    addRow("Label6", "From Number:", txtFromSeq);
    addRow("Label7", "To:", txtToSeq);
    // The frames, check box and buttons span all three columns.
    grid->addWidget(frame, row++, 0, 1, 3);
    grid->addWidget(Check1, row++, 0, 1, 3);
    grid->addWidget(mode, row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, row, 0, 1, 3);

    // Only the three numeric boxes get the whole-number key filter; the date and reference boxes
    // take any key.
    for (QLineEdit* box : {txtVendor, txtFromSeq, txtToSeq})
        shell::ui::KeyFilter::install(box, items::filterWholeNumberKey);
    // The dialog watches focus on these six widgets to select text on entry and repair values on
    // exit (see eventFilter).
    for (QWidget* w : std::initializer_list<QWidget*>{txtDateRec, txtReference, txtVendor, txtFromSeq, txtToSeq,
                                                      cboVendor})
        w->installEventFilter(this);

    {
        // The read-only connection is scoped to this block and closes as soon as the combo is
        // filled.
        platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
        vendors_ = std::make_unique<platform::ui::DataList>(cboVendor);
        vendors_->fill(db, "SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description", {},
                       "V_Description", "Primary_Vendor");
    }
    // Typing a vendor number moves the combo to the vendor bound to that key.
    connect(txtVendor, &QLineEdit::textChanged, this, [this](const QString& t) {
        vendors_->setBoundText(Value(t.toStdString()));
    });
    // activated fires only on a user's choice, not on the programmatic change above, so writing
    // the chosen Primary_Vendor into the box, which moves the combo again, does not loop.
    connect(cboVendor, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        txtVendor->setText(QString::fromStdString(vendors_->keyAt(index).textOr()));
    });
    connect(Command1, &QPushButton::clicked, this, &I_QAdjOpt::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &I_QAdjOpt::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &I_QAdjOpt::Command2_Click);
}

I_QAdjOpt::~I_QAdjOpt() = default;

void I_QAdjOpt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base handler so the widgets are shown before focus is set.
    Form_Activate();
}

void I_QAdjOpt::Form_Activate()
{
    // Setting the text fires textChanged, so the combo follows to the all-vendors value too.
    txtVendor->setText("99999");
    txtDateRec->setText(QString::fromStdString(platform::dates::toText(platform::today())));
    txtDateRec->setFocus();
    txtDateRec->selectAll();
}

AdjustmentOptions I_QAdjOpt::options() const
{
    AdjustmentOptions o;
    o.from = text(txtFromSeq);
    o.to = text(txtToSeq);
    o.vendor = text(txtVendor);
    o.dateReceived = text(txtDateRec);
    o.reference = text(txtReference);
    o.bySort = Option4->isChecked();
    o.nonZeroOnly = Check1->isChecked();
    o.countedMode = Option2->isChecked();
    return o;
}

void I_QAdjOpt::applyDefaults()
{
    orDefault(txtVendor, "99999");
    orDefault(txtFromSeq, "0");
    orDefault(txtToSeq, "999999");
}

bool I_QAdjOpt::checkDate()
{
    const auto date = platform::dates::parse(text(txtDateRec));
    if (!date) {
        showInvalidDate();
        txtDateRec->setFocus();
        txtDateRec->selectAll();
        return false;
    }
    // Rebuilding from date->date alone keeps only the date part of what was parsed.
    txtDateRec->setText(QString::fromStdString(platform::dates::toText(platform::DateTime(date->date))));
    return true;
}

void I_QAdjOpt::Command1_Click()
{
    // Defaults come first, so a range box emptied or mistyped reaches the next screen as its
    // default.
    applyDefaults();
    if (!checkDate())
        return;
    shell::ui::ScreenRequest request{"I_QAdjust2", presetsOf(options())};
    request.presets["firstTime"] = Value(true);
    // The quick screen takes the options and closes this one.
    accept();
    // The parent is this dialog's own parent, so the quick screen does not sit under the dialog
    // just accepted.
    shell::ui::ScreenRegistry::instance().open(request, parentWidget());
}

void I_QAdjOpt::Command3_Click()
{
    // Individual entries skip applyDefaults; only the date is passed on.
    if (!checkDate())
        return;
    shell::ui::ScreenRequest request{"IndInv", {}};
    // Dereferencing relies on checkDate having just passed and rewritten the box.
    request.presets["receiveDate"] = Value(platform::dates::parse(text(txtDateRec))->date);
    request.presets["Label9"] = Value(text(txtDateRec));
    shell::ui::ScreenRegistry::instance().open(request, this);
    // Afterwards vendor and date are reset to all vendors and today, as on a fresh show.
    Form_Activate();
}

void I_QAdjOpt::Command2_Click() { reject(); }

bool I_QAdjOpt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The select-all is deferred by a zero timer so that the mouse click which gave focus
        // cannot place the cursor afterwards and undo the selection.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving for a message box or another window is no move to
        // another box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // Leaving the combo, not the vendor box itself, is what repairs txtVendor.
        if (watched == txtFromSeq)
            orDefault(txtFromSeq, "0");
        else if (watched == txtToSeq)
            orDefault(txtToSeq, "999999");
        else if (watched == cboVendor)
            orDefault(txtVendor, "99999");
        else if (watched == txtDateRec)
            checkDate();
    }
    // Always false, so every watched event still reaches its widget.
    return false;
}

}  // namespace stock::ui
