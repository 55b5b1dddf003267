/*
 * Builds the range selection form. For each entry of kSelectionRanges it adds a row with a From
 * box and a To box, filled with the default ranges, plus a lookup button when the range's spec has
 * a picker. The boxes live in arrays indexed by the range's enum value, and the named public
 * pointers are copied from those arrays. The two options switch between disabled boxes holding the
 * defaults and editable boxes; lookup forces the second option before its picker opens. An event
 * filter selects a box's text on focus and checks the date boxes when they lose focus.
 */
#include "parties/ui/frm_data_sel.h"

#include "parties/ui/range_picker.h"
#include "platform/messages.h"
#include "platform/ui/qt_text.h"
#include "shell/ui/form_parts.h"
#include "shell/ui/key_filter.h"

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

namespace parties::ui {

namespace {

using platform::ui::q;

}  // namespace

frmDataSel::frmDataSel(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmDataSel");
    setWindowTitle("Data Selection Form");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    layout->addLayout(body);
    auto* frame = new QGroupBox("Data Selection Criteria", this);
    body->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    OptAllRecords = new QRadioButton("All Records", frame);
    OptAllRecords->setObjectName("OptAllRecords");
    optSelect = new QRadioButton("Select Specific Records", frame);
    optSelect->setObjectName("optSelect");
    grid->addWidget(OptAllRecords, 0, 0, 1, 2);
    grid->addWidget(optSelect, 0, 2, 1, 2);

    auto* buttons = new QVBoxLayout;
    body->addLayout(buttons);
    const RangeValues defaults = defaultRanges();
    int row = 1;
    // Row 0 holds the two options, so range rows start at grid row 1; the arrays are indexed by
    // the enum value, not by grid row.
    for (SelectionRange r : kSelectionRanges) {
        const RangeSpec& spec = rangeSpec(r);
        const auto i = static_cast<std::size_t>(r);
        auto* from = shell::ui::namedLineEdit(frame, spec.fromBox, spec.fromLength);
        auto* to = shell::ui::namedLineEdit(frame, spec.toBox, spec.toLength);
        from->setText(q(defaults.from[i]));
        to->setText(q(defaults.to[i]));
        grid->addWidget(new QLabel(spec.rowCaption, frame), row, 0);
        grid->addWidget(from, row, 1);
        grid->addWidget(new QLabel("To", frame), row, 2);
        grid->addWidget(to, row, 3);
        ++row;
        from_[i] = from;
        to_[i] = to;
        // Every box gets the focus filter, but only boxes outside the date range get the key
        // filter. The date boxes take any key and rely on the focus-out check instead.
        for (QLineEdit* box : {from, to}) {
            box->installEventFilter(this);
            if (r != SelectionRange::Date)
                shell::ui::KeyFilter::install(box, [](int key) { return filterRangeKey(key); });
        }
        if (spec.picker) {
            auto* button = shell::ui::namedButton(this, spec.lookupButton, spec.lookupCaption);
            // With auto-default off, Enter in a box still presses cmdReturn rather than a lookup
            // button that last had focus.
            button->setAutoDefault(false);
            buttons->addWidget(button);
            lookups_[i] = button;
            connect(button, &QPushButton::clicked, this, [this, r] { lookup(r); });
        }
    }
    // These fixed indices follow the enum order, Date at 0 through Class at 6. Dates have no
    // picker, so lookups_[0] stays null and is not copied.
    txtFromDate = from_[0], txtToDate = to_[0];
    txtFromVend = from_[1], txtToVend = to_[1];
    txtFromSeq = from_[2], txtToSeq = to_[2];
    txtFromCust = from_[3], txtToCust = to_[3];
    txtFromSales = from_[4], txtToSales = to_[4];
    txtFromCat = from_[5], txtToCat = to_[5];
    txtFromClass = from_[6], txtToClass = to_[6];
    cmdVend = lookups_[1], cmdSeq = lookups_[2], cmdCust = lookups_[3];
    cmdSales = lookups_[4], cmdCat = lookups_[5], cmdClass = lookups_[6];

    cmdReturn = shell::ui::namedButton(this, "cmdReturn", "Return Using Selected Criteria");
    cmdReturn->setDefault(true);
    buttons->addWidget(cmdReturn);
    buttons->addStretch();
    // Return only hides the form, so the box values stay for the screen that owns it.
    connect(cmdReturn, &QPushButton::clicked, this, &frmDataSel::hide);

    auto* note = new QLabel(
        "<b><i>NOTE:</i></b> ONLY select records that apply to the type of report you are printing. All other "
        "selections will be ignored. (Ex: A vendor selection has nothing to do with a customer listing report, so "
        "any vendor selections made will be ignored!!)",
        this);
    note->setWordWrap(true);
    layout->addWidget(note);

    // The form starts on All Records, with the boxes disabled and holding the defaults written
    // above.
    OptAllRecords->setChecked(true);
    setBoxesEnabled(false);
    connect(OptAllRecords, &QRadioButton::clicked, this, &frmDataSel::allRecords);
    connect(optSelect, &QRadioButton::clicked, this, &frmDataSel::selectSpecific);
}

void frmDataSel::setBoxesEnabled(bool enabled)
{
    for (std::size_t i = 0; i < from_.size(); ++i) {
        from_[i]->setEnabled(enabled);
        to_[i]->setEnabled(enabled);
    }
}

// Choosing All Records writes every default back, so values picked under Select Specific Records
// are lost.
void frmDataSel::allRecords()
{
    OptAllRecords->setChecked(true);
    const RangeValues defaults = defaultRanges();
    for (std::size_t i = 0; i < from_.size(); ++i) {
        from_[i]->setText(q(defaults.from[i]));
        to_[i]->setText(q(defaults.to[i]));
    }
    setBoxesEnabled(false);
}

void frmDataSel::selectSpecific()
{
    optSelect->setChecked(true);
    setBoxesEnabled(true);
}

void frmDataSel::lookup(SelectionRange range)
{
    const RangeSpec& spec = rangeSpec(range);
    if (!spec.picker)
        return;
    // selectSpecific runs first, so the picked values land in enabled boxes under the matching
    // option.
    selectSpecific();
    // The form is often never shown: the picker then centres over the
    // screen that loaded it.
    QWidget* owner = isVisible() || !parentWidget() ? static_cast<QWidget*>(this) : parentWidget();
    // The picker gets this range's own two boxes, and exec blocks until it closes.
    RangePicker picker(*spec.picker, fromBox(range), toBox(range), owner);
    picker.exec();
}

// The result is indexed as the boxes are: v.from[i] is the From text of the range with enum value
// i. Disabled boxes are read too, so under All Records the defaults come back.
RangeValues frmDataSel::values() const
{
    RangeValues v;
    for (std::size_t i = 0; i < from_.size(); ++i) {
        v.from[i] = from_[i]->text().toStdString();
        v.to[i] = to_[i]->text().toStdString();
    }
    return v;
}

bool frmDataSel::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The zero timer defers select-all until Qt has finished the focus change, including a click
    // that places the cursor.
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (box && (box == txtFromDate || box == txtToDate) && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup skips the date check, so switching windows or
        // opening a menu raises no message.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The second argument tells checkDateBox whether this is the From box. The box takes
            // the check's text even when the check refuses it.
            const DateBoxCheck check = checkDateBox(box->text().toStdString(), box == txtFromDate);
            box->setText(q(check.text));
            if (check.refusal) {
                platform::messages().show(*check.refusal);
                // Refocus is deferred so it runs after the focus change in progress has finished.
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
            }
        }
    }
    // The event is never consumed here; the base filter always runs.
    return QDialog::eventFilter(watched, event);
}

}  // namespace parties::ui
