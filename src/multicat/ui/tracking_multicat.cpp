#include "multicat/ui/tracking_multicat.h"

#include "mfrfiles/mm_file.h"
#include "mfrfiles/trim.h"
#include "mfrfiles/ui/qv_last.h"
#include "multicat/multicat_process.h"
#include "platform/clock.h"
#include "platform/error_message.h"
#include "platform/files.h"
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

namespace multicat::ui {

namespace dates = platform::dates;

namespace {

// The run's step in the status box, repainted at once.
class StatusBox : public platform::Progress {
public:
    explicit StatusBox(QLineEdit* box) : box_(box) {}
    void status(std::string_view text) override
    {
        box_->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
        box_->repaint();
    }
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}

private:
    QLineEdit* box_;
};

std::optional<platform::Date> dateOf(const QLineEdit* box)
{
    const std::string text = box->text().toStdString();
    const auto parsed = dates::isDate(text) ? dates::parse(text) : std::nullopt;
    return parsed ? std::optional<platform::Date>(parsed->date) : std::nullopt;
}

QString mmddyyyy(platform::Date d)
{
    return QString::fromStdString(dates::mdyyyy(d));
}

void sayInvalid(const char* which)
{
    platform::messages().show(std::string("Please enter a valid ") + which + " date.", "Invalid Date");
}

QLabel* emphasised(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* label = shell::ui::namedLabel(parent, name, caption);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet("color: blue;");
    return label;
}

QAction* option(QMenu* menu, const char* name, const char* caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    return a;
}

}  // namespace

TrackingMulticat::TrackingMulticat(QWidget* parent)
    : TrackingMulticat("Tracking_Multicat", "Manufacturer Diskette Programs - MULTICAT Format", parent)
{
}

TrackingMulticat::TrackingMulticat(const char* formName, const QString& caption, QWidget* parent)
    : QDialog(parent), designedCaption_(caption)
{
    setObjectName(formName);
    build(caption);

    run.endDate = platform::today();
    run.creationDate = run.endDate;
    run.startDate = dates::addDays(run.endDate, -6);
    Text3->setText(mmddyyyy(run.endDate));
    Text2->setText(mmddyyyy(run.startDate));

    showSummary = [this](const mfrfiles::RunSummary& summary, const mfrfiles::OutputFiles& files) {
        openSummary(summary, files);
    };
}

void TrackingMulticat::build(const QString& caption)
{
    shell::ui::makeFixedDialog(*this, caption, false);

    auto* menuBar = new QMenuBar(this);
    mnuOptions = menuBar->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    mnuOverWrite = option(mnuOptions, "mnuOverWrite", "Overwrite Previously Submitted Inventory");
    mnuQuarter = option(mnuOptions, "mnuQuarter", "Include Last End-of-Quarter Inventory");
    mnuTestData = option(mnuOptions, "mnuTestData", "Test Data Only");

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

    Label4 = emphasised(this, "Label4", "Overwrite Previously Submitted Inventory");
    Label5 = emphasised(this, "Label5", "Include Last End-of-Quarter Inventory");
    Label6 = emphasised(this, "Label6", "TEST DATA ONLY");
    for (QLabel* l : {Label4, Label5, Label6})
        l->setVisible(false);
    Label8 = emphasised(this, "Label8",
                        "OUTPUT PATH: " + QString::fromStdString(platform::pathToUtf8(shell::globals().msaOutputPath)));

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
    Check2 = shell::ui::namedCheckBox(this, "Check2", "Test Data Only");
    Check1->setVisible(false);
    Check2->setVisible(false);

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
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, Label5, Label6, Label8, Frame1, Check1, Check2})
        layout->addWidget(w);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &TrackingMulticat::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &TrackingMulticat::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &TrackingMulticat::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &TrackingMulticat::Command4_Click);
    connect(mnuOverWrite, &QAction::triggered, this, &TrackingMulticat::mnuOverWrite_Click);
    connect(mnuQuarter, &QAction::triggered, this, &TrackingMulticat::mnuQuarter_Click);
    connect(mnuTestData, &QAction::triggered, this, &TrackingMulticat::mnuTestData_Click);
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);
}

void TrackingMulticat::setProgramme(const std::string& description)
{
    Combo1->clear();
    Combo1->addItem(QString::fromStdString(description));
    Combo1->setCurrentIndex(0);
    Combo1->setEnabled(false);
}

void TrackingMulticat::setCombinedFile(bool combined, const std::string& captionSuffix)
{
    run.COMBINED_FILE = combined;
    setWindowTitle(designedCaption_ + QString::fromStdString(captionSuffix));
}

bool TrackingMulticat::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == Text2)
            Text2_LostFocus();
        else if (watched == Text3)
            Text3_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void TrackingMulticat::Text2_LostFocus()
{
    if (auto d = dateOf(Text2))
        run.startDate = *d;
    else
        sayInvalid("starting");
}

void TrackingMulticat::Text3_LostFocus()
{
    const auto d = dateOf(Text3);
    if (!d) {
        sayInvalid("ending");
        return;
    }
    run.endDate = *d;
    if (!Text2->isEnabled()) {
        run.startDate = dates::addDays(run.endDate, -6);
        Text2->setText(mmddyyyy(run.startDate));
    }
}

void TrackingMulticat::Command3_Click()
{
    Text3->setEnabled(true);
    Text3->setFocus();
}

void TrackingMulticat::Command4_Click()
{
    Text2->setEnabled(true);
    Text2->setFocus();
}

void TrackingMulticat::mnuOverWrite_Click()
{
    // The check mark has already toggled when the action is triggered.
    Label4->setVisible(mnuOverWrite->isChecked());
}

void TrackingMulticat::mnuQuarter_Click()
{
    Check1->setChecked(mnuQuarter->isChecked());
    Label5->setVisible(mnuQuarter->isChecked());
}

void TrackingMulticat::mnuTestData_Click()
{
    Label6->setVisible(mnuTestData->isChecked());
}

void TrackingMulticat::Command2_Click() { accept(); }

void TrackingMulticat::Command1_Click()
{
    run.MulticatTest = mnuTestData->isChecked() ? "T" : " ";
    const auto end = dateOf(Text3);
    if (!end) {
        sayInvalid("ending");
        return;
    }
    run.endDate = *end;
    const auto start = dateOf(Text2);
    if (!start) {
        sayInvalid("starting");
        return;
    }
    run.startDate = *start;
    run.strProgramM = mfrfiles::trimBlanks(Combo1->currentText().toStdString());
    run.strProgram = programmeKey(run.strProgramM);
    dispatch();
}

void TrackingMulticat::dispatch()
{
    const Dispatch d = dispatchProgramme(run.strProgramM, run.COMBINED_FILE);
    switch (d.routine) {
    case Routine::Weekly: runFile(*d.variant); break;
    case Routine::MMMars: runMMMars(); break;
    case Routine::None: break;
    }
}

void TrackingMulticat::runInStatusFrame(const std::function<void(platform::Progress&)>& job)
{
    Frame1->setVisible(true);
    StatusBox status(Text1);
    try {
        job(status);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    } catch (const std::exception& e) {
        platform::showErrorMessage(platform::Error(platform::err::DatabaseError, e.what()));
    }
    Text1->clear();
    Text1->repaint();
    Frame1->setVisible(false);
}

void TrackingMulticat::runFile(const FileVariant& variant)
{
    run.setHeader(variant.header);
    run.qCount = Check1->isChecked() ? 1 : 0;
    run.overwrite = mnuOverWrite->isChecked();
    runInStatusFrame([&](platform::Progress& status) {
        const shell::Globals& g = shell::globals();
        const RunContext ctx{g.mainDbPath,  g.msaOutputPath, g.dataPath, g.altNumFlag, g.shipperFlag,
                             g.msaIncludePrices, status,
                             [this](const mfrfiles::RunSummary& summary) { showSummary(summary, run.files()); }};
        processQV(run, variant, ctx);
    });
}

void TrackingMulticat::runMMMars()
{
    // The M&M Mars job of the programme files, with its file in the data
    // folder and its summary pointed at this screen.
    runInStatusFrame([&](platform::Progress& status) {
        const shell::Globals& g = shell::globals();
        const mfrfiles::WeeklyRunContext ctx{
            g.mainDbPath, g.dataPath, status,
            [this](const mfrfiles::RunSummary& summary) { showSummary(summary, run.files()); }};
        mfrfiles::processFrito(run, "MM", ctx);
    });
}

void TrackingMulticat::markSummary(mfrfiles::ui::QvLast& dialog) const
{
    dialog.multicat = true;
}

void TrackingMulticat::openSummary(const mfrfiles::RunSummary& summary, const mfrfiles::OutputFiles& files)
{
    mfrfiles::ui::QvLast dialog(this);
    markSummary(dialog);
    dialog.opener = files;
    dialog.apply(summary);
    dialog.exec();
}

}  // namespace multicat::ui
