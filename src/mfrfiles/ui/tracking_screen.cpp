/*
 * Builds the dialog that the programme-file screens share: two week date boxes, one locked
 * programme entry, an options menu whose checked items show bold blue notes, a hidden status
 * frame, and the O&K and E&xit buttons. Both date boxes start disabled. A change button enables
 * its box and focuses it, and leaving the box by Tab, Shift+Tab or a click is caught by the event
 * filter, which parses the text into the ProgrammeRun held by reference. A derived screen calls
 * startThisWeek once its run exists, takeDates before a run to reread both boxes, and
 * runInStatusFrame to run a job with its progress in the status line.
 */
#include "mfrfiles/ui/tracking_screen.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/ui/run_progress.h"
#include "platform/ui/window_height.h"
#include "shell/ui/form_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace mfrfiles::ui {

namespace dates = platform::dates;

namespace {

// Returns nullopt unless the text passes both dates::isDate and parse. Only the date part of the
// parsed result is kept.
std::optional<platform::Date> dateIn(const QLineEdit* box)
{
    const std::string text = box->text().toStdString();
    if (!dates::isDate(text))
        return std::nullopt;
    if (auto d = dates::parse(text))
        return d->date;
    return std::nullopt;
}

QString shownDate(platform::Date d)
{
    return QString::fromStdString(dates::mdyyyy(d));
}

void invalidDate(const char* which)
{
    platform::messages().show(std::string("Please enter a valid ") + which + " date.", "Invalid Date");
}

QAction* option(QMenu* menu, const char* name, const char* caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    return a;
}

}  // namespace

// Bold is set on a copy of the label's own font, so its family and size stay as they are.
QLabel* blueLabel(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* label = shell::ui::namedLabel(parent, name, caption);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet("color: blue;");
    return label;
}

// Only the reference to `dates` is stored here and none of its fields are read, so a derived class
// may pass a member that is constructed after this base.
TrackingScreen::TrackingScreen(const char* formName, const QString& menuTitle, ProgrammeRun& dates,
                               QWidget* parent)
    : QDialog(parent), dates_(dates)
{
    setObjectName(formName);

    auto* menuBar = new QMenuBar(this);
    mnuOptions = menuBar->addMenu(menuTitle);
    mnuOptions->setObjectName("mnuOptions");
    // Both options are checkable. Their triggered handlers show or hide the matching blue note,
    // Label4 or Label5.
    mnuOverWrite = option(mnuOptions, "mnuOverWrite", "Overwrite Previously Submitted Inventory");
    mnuQuarter = option(mnuOptions, "mnuQuarter", "Include Last End-of-Quarter Inventory");

    QFont bold = font();
    bold.setBold(true);

    Label3 = shell::ui::namedLabel(this, "Label3", "Week Starting Date:");
    Text2 = shell::ui::namedLineEdit(this, "Text2");
    Text2->setFont(bold);
    // The date boxes stay disabled until their change buttons are pressed. Text3_LostFocus reads
    // Text2's enabled state to decide whether the start date should follow the end date.
    Text2->setEnabled(false);
    Command4 = shell::ui::namedButton(this, "Command4", "Change &Starting Date");
    Label1 = shell::ui::namedLabel(this, "Label1", "Week Ending Date:");
    Text3 = shell::ui::namedLineEdit(this, "Text3");
    Text3->setFont(bold);
    Text3->setEnabled(false);
    Command3 = shell::ui::namedButton(this, "Command3", "Change &Ending Date");
    Label2 = shell::ui::namedLabel(this, "Label2", "Generate Diskette For:");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Label4 = blueLabel(this, "Label4", "Overwrite Previously Submitted Inventory");
    Label4->setVisible(false);
    Label5 = blueLabel(this, "Label5", "Include Last End-of-Quarter Inventory");
    Label5->setVisible(false);

    Frame1 = new QGroupBox("Status Window", this);
    Frame1->setObjectName("Frame1");
    Text1 = shell::ui::namedLineEdit(Frame1, "Text1");
    Text1->setFrame(false);
    Text1->setReadOnly(true);
    Text1->setFont(bold);
    Text1->setStyleSheet("color: blue;");
    (new QVBoxLayout(Frame1))->addWidget(Text1);
    Frame1->setVisible(false);

    Check1 = shell::ui::namedCheckBox(this, "Check1", "Include Quarter Ending Inventory");
    Check1->setVisible(false);

    Command1 = shell::ui::namedButton(this, "Command1", "O&K");
    Command2 = shell::ui::namedButton(this, "Command2", "E&xit");
    // As the default button, E&xit is what Enter presses. userLeavesBox therefore skips date
    // checks when the focus moves to it.
    Command2->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(Text2, 0, 1);
    grid->addWidget(Command4, 0, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Text3, 1, 1);
    grid->addWidget(Command3, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Combo1, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    moreNotes = new QVBoxLayout;
    moreChecks = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(grid);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    layout->addLayout(moreNotes);
    layout->addWidget(Frame1);
    layout->addWidget(Check1);
    layout->addLayout(moreChecks);
    layout->addLayout(buttons);
    // The status window shows while a run works: the window grows for it and
    // shrinks back once the run is over, whatever its outcome.
    platform::ui::fitHeightToContents(*this);

    connect(Command2, &QPushButton::clicked, this, &TrackingScreen::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &TrackingScreen::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &TrackingScreen::Command4_Click);
    connect(mnuOverWrite, &QAction::triggered, this, &TrackingScreen::mnuOverWrite_Click);
    connect(mnuQuarter, &QAction::triggered, this, &TrackingScreen::mnuQuarter_Click);
    // These filters route each box's focus-out to its LostFocus handler through eventFilter.
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);
}

void TrackingScreen::startThisWeek()
{
    dates_.endDate = platform::today();
    dates_.creationDate = dates_.endDate;
    // The week is seven days including both ends. For example, an end of 10 June gives a start of
    // 4 June.
    dates_.startDate = dates::addDays(dates_.endDate, -6);
    Text3->setText(shownDate(dates_.endDate));
    Text2->setText(shownDate(dates_.startDate));
}

void TrackingScreen::setProgramme(const std::string& description)
{
    Combo1->clear();
    Combo1->addItem(QString::fromStdString(description));
    Combo1->setCurrentIndex(0);
    Combo1->setEnabled(false);
}

bool TrackingScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == Text2 || watched == Text3) &&
        userLeavesBox(*static_cast<QFocusEvent*>(event))) {
        if (watched == Text2)
            Text2_LostFocus();
        else
            Text3_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

bool TrackingScreen::userLeavesBox(const QFocusEvent& event) const
{
    // Tab, Shift+Tab or a click elsewhere in the screen; not a popup, a
    // message box or another window taking the focus, nor E&xit (which
    // Enter presses) closing the screen.
    const Qt::FocusReason reason = event.reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason)
        return false;
    // This compares against the widget that holds the focus now, so leaving a box for E&xit is not
    // checked.
    return QApplication::focusWidget() != Command2;
}

void TrackingScreen::Text2_LostFocus()
{
    // On a bad date the run keeps its previous start, and the box keeps the text the user typed.
    if (auto d = dateIn(Text2))
        dates_.startDate = *d;
    else
        invalidDate("starting");
}

void TrackingScreen::Text3_LostFocus()
{
    auto d = dateIn(Text3);
    if (!d) {
        invalidDate("ending");
        return;
    }
    dates_.endDate = *d;
    // While the start box has never been enabled, the start follows the end six days earlier. Once
    // the user has opened the start box, a new end leaves the start as it is.
    if (!Text2->isEnabled()) {
        dates_.startDate = dates::addDays(dates_.endDate, -6);
        Text2->setText(shownDate(dates_.startDate));
    }
}

void TrackingScreen::Command3_Click()
{
    Text3->setEnabled(true);
    Text3->setFocus();
}

void TrackingScreen::Command4_Click()
{
    Text2->setEnabled(true);
    Text2->setFocus();
}

void TrackingScreen::mnuOverWrite_Click()
{
    // The action's check mark has already toggled when it is triggered.
    Label4->setVisible(mnuOverWrite->isChecked());
}

void TrackingScreen::mnuQuarter_Click()
{
    const bool on = mnuQuarter->isChecked();
    // Check1 stays hidden but mirrors the menu option, so code that reads Check1 sees the option's
    // state.
    Check1->setChecked(on);
    Label5->setVisible(on);
}

void TrackingScreen::Command2_Click() { accept(); }

bool TrackingScreen::takeDates()
{
    // The end date is read first. If the end is valid but the start is not, the new end is already
    // stored in the run when false is returned.
    const auto end = dateIn(Text3);
    if (!end) {
        invalidDate("ending");
        return false;
    }
    dates_.endDate = *end;
    const auto start = dateIn(Text2);
    if (!start) {
        invalidDate("starting");
        return false;
    }
    dates_.startDate = *start;
    return true;
}

void TrackingScreen::runInStatusFrame(const std::function<void(platform::Progress&)>& job)
{
    // The frame is shown before the progress object exists. The window's height adjusts to it, as
    // set up in the constructor.
    Frame1->setVisible(true);
    {
        platform::ui::RunProgress status(*this);
        status.statusIn(Text1);
        try {
            job(status);
        } catch (const platform::Error& e) {
            platform::showErrorMessage(e);
        } catch (const std::exception& e) {
            // A standard exception is wrapped by relayedError so that it is shown the same way as
            // a platform error. Exceptions of any other type propagate, and the frame then stays
            // visible.
            platform::showErrorMessage(platform::relayedError(e));
        }
    }
    // This runs after RunProgress's destructor and after any error message has been shown. It
    // clears the status line for the next run.
    Text1->clear();
    Frame1->setVisible(false);
}

}  // namespace mfrfiles::ui
