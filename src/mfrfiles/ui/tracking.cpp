#include "mfrfiles/ui/tracking.h"

#include "mfrfiles/programmes.h"
#include "mfrfiles/trim.h"
#include "mfrfiles/ui/qv_last.h"
#include "mfrfiles/weekly_run.h"
#include "platform/clock.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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

// The run's progress texts in the status line, repainted after each.
class StatusLine : public platform::Progress {
public:
    explicit StatusLine(QLineEdit* line) : line_(line) {}
    void status(std::string_view text) override
    {
        line_->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
        line_->repaint();
    }
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}

private:
    QLineEdit* line_;
};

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

QLabel* blueLabel(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* label = shell::ui::namedLabel(parent, name, caption);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet("color: blue;");
    return label;
}

}  // namespace

Tracking::Tracking(QWidget* parent) : QDialog(parent)
{
    setObjectName("Tracking");
    setWindowTitle("Manufacturer Diskette Programs");

    auto* menuBar = new QMenuBar(this);
    QMenu* options = menuBar->addMenu("Options");
    mnuOverWrite = options->addAction("Overwrite Previously Submitted Inventory");
    mnuOverWrite->setObjectName("mnuOverWrite");
    mnuOverWrite->setCheckable(true);
    mnuQuarter = options->addAction("Include Last End-of-Quarter Inventory");
    mnuQuarter->setObjectName("mnuQuarter");
    mnuQuarter->setCheckable(true);

    QFont bold = font();
    bold.setBold(true);

    Label3 = shell::ui::namedLabel(this, "Label3", "Week Starting Date:");
    Text2 = shell::ui::namedLineEdit(this, "Text2");
    Text2->setFont(bold);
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
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(grid);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    layout->addWidget(Frame1);
    layout->addWidget(Check1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &Tracking::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Tracking::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Tracking::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Tracking::Command4_Click);
    connect(mnuOverWrite, &QAction::triggered, this, &Tracking::mnuOverWrite_Click);
    connect(mnuQuarter, &QAction::triggered, this, &Tracking::mnuQuarter_Click);
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);

    run.endDate = platform::today();
    run.creationDate = run.endDate;
    run.startDate = dates::addDays(run.endDate, -6);
    Text3->setText(shownDate(run.endDate));
    Text2->setText(shownDate(run.startDate));

    showSummary = [this](const RunSummary& summary, const OutputFiles& files) { openSummary(summary, files); };
}

void Tracking::setProgramme(const std::string& description)
{
    Combo1->clear();
    Combo1->addItem(QString::fromStdString(description));
    Combo1->setCurrentIndex(0);
    Combo1->setEnabled(false);
}

bool Tracking::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == Text2)
            Text2_LostFocus();
        else if (watched == Text3)
            Text3_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void Tracking::Text2_LostFocus()
{
    if (auto d = dateIn(Text2))
        run.startDate = *d;
    else
        invalidDate("starting");
}

void Tracking::Text3_LostFocus()
{
    auto d = dateIn(Text3);
    if (!d) {
        invalidDate("ending");
        return;
    }
    run.endDate = *d;
    if (!Text2->isEnabled()) {
        run.startDate = dates::addDays(run.endDate, -6);
        Text2->setText(shownDate(run.startDate));
    }
}

void Tracking::Command3_Click()
{
    Text3->setEnabled(true);
    Text3->setFocus();
}

void Tracking::Command4_Click()
{
    Text2->setEnabled(true);
    Text2->setFocus();
}

void Tracking::mnuOverWrite_Click()
{
    // The action's check mark has already toggled when it is triggered.
    Label4->setVisible(mnuOverWrite->isChecked());
}

void Tracking::mnuQuarter_Click()
{
    const bool on = mnuQuarter->isChecked();
    Check1->setChecked(on);
    Label5->setVisible(on);
}

void Tracking::Command2_Click() { accept(); }

void Tracking::Command1_Click()
{
    const auto end = dateIn(Text3);
    if (!end) {
        invalidDate("ending");
        return;
    }
    run.endDate = *end;
    const auto start = dateIn(Text2);
    if (!start) {
        invalidDate("starting");
        return;
    }
    run.startDate = *start;
    run.strProgram = trimBlanks(Combo1->currentText().toStdString());

    const auto programme = findProgramme(run.strProgram);
    if (!programme)
        return;
    if (!programmeAvailable(*programme)) {
        platform::messages().show(programmeUnavailableMessage(*programme), windowTitle().toStdString());
        return;
    }
    runProgramme(*programme);
}

void Tracking::runProgramme(const Programme& programme)
{
    run.qCount = Check1->isChecked() ? 1 : 0;
    run.overwrite = mnuOverWrite->isChecked();
    Frame1->setVisible(true);
    StatusLine status(Text1);
    const WeeklyRunContext ctx{shell::globals().mainDbPath,
                               writesToDataFolder(programme) ? shell::globals().dataPath
                                                             : shell::globals().msaOutputPath,
                               status, [this](const RunSummary& summary) { showSummary(summary, run.files()); }};
    try {
        routineOf(programme)(run, programme.code, ctx);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    } catch (const std::exception& e) {
        platform::showErrorMessage(platform::Error(platform::err::DatabaseError, e.what()));
    }
    Text1->clear();
    Text1->repaint();
    Frame1->setVisible(false);
}

void Tracking::openSummary(const RunSummary& summary, const OutputFiles& files)
{
    QvLast dialog(this);
    dialog.opener = files;
    dialog.apply(summary);
    dialog.exec();
}

}  // namespace mfrfiles::ui
