/*
 * Shows the support screen and hands the chosen selection and password to decideSupport. The
 * decision then opens the multicat upgrade screen, shows a refusal, or starts a program and closes
 * the main menu. Programs start through a replaceable ProgramStarter, which is a detached QProcess
 * by default. The screen also changes the support access code kept as a site setting in the main
 * database, and asks for the current code first when one is stored.
 */
#include "shell/ui/support_util.h"

#include "platform/database.h"
#include "platform/error_message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/site_settings.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/screen_registry.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::ui {

namespace {

class QtProgramStarter : public ProgramStarter {
public:
    std::optional<Failure> start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                 const std::filesystem::path& workingFolder) override
    {
        QStringList args;
        for (const auto& a : arguments)
            args << QString::fromStdString(a);
        // startDetached starts the program without a shell and without waiting for it. Any failure
        // to start is reported as the one path/file access error.
        if (QProcess::startDetached(QString::fromStdU16String(program.u16string()), args,
                                    QString::fromStdU16String(workingFolder.u16string())))
            return std::nullopt;
        return Failure{platform::err::PathFileAccess, platform::errorDescription(platform::err::PathFileAccess)};
    }
};

// Returned by reference so setSupportProgramStarter can swap the pointer in place. It does not own
// the starter, so an installed starter must outlive its use here.
ProgramStarter*& installedStarter()
{
    static ProgramStarter* starter = nullptr;
    return starter;
}

ProgramStarter& starter()
{
    static QtProgramStarter qtStarter;
    // An installed starter takes precedence; with none installed, the QProcess starter built on
    // first use is returned.
    return installedStarter() ? *installedStarter() : qtStarter;
}

// The three boxes of a new access code, typed hidden.
struct CodeEntry {
    std::string current;
    std::string code;
    std::string again;
};

std::optional<CodeEntry> askCodes(QWidget* parent, bool askCurrent)
{
    QDialog dialog(parent);
    dialog.setObjectName("supportCode");
    makeFixedDialog(dialog, "Support Access Code", true);
    auto* form = new QFormLayout(&dialog);
    auto box = [&](const char* name, const char* caption) {
        auto* edit = namedLineEdit(&dialog, name, 7);
        edit->setEchoMode(QLineEdit::Password);
        form->addRow(caption, edit);
        return edit;
    };
    // The current-code box is built only when a code is already stored; without it the entry's
    // current is empty.
    QLineEdit* current = askCurrent ? box("txtCurrent", "Current code:") : nullptr;
    QLineEdit* code = box("txtCode", "New code (five digits):");
    QLineEdit* again = box("txtAgain", "New code again:");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Cancel or closing the dialog gives no entry, and setCode then changes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return CodeEntry{current ? current->text().toStdString() : std::string(), code->text().toStdString(),
                     again->text().toStdString()};
}

}  // namespace

ProgramStarter* setSupportProgramStarter(ProgramStarter* s)
{
    ProgramStarter* previous = installedStarter();
    installedStarter() = s;
    return previous;
}

supportUtil::supportUtil(QWidget* parent) : QDialog(parent)
{
    setObjectName("supportUtil");
    makeFixedDialog(*this, kSupportTitle, false);

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // The box is editable, but NoInsert keeps typed text out of the list. This lets go tell a
    // typed selection from a listed one by searching the list.
    for (const auto& row : supportSelections())
        Combo1->addItem(QString::fromStdString(row));
    Combo1->setCurrentIndex(0);
    txtPassword = namedLineEdit(frame, "txtPassword", 7);
    txtPassword->setEchoMode(QLineEdit::Password);
    Command1 = namedButton(frame, "Command1", "GO");
    Command1->setDefault(true);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(namedLabel(frame, "Label1", "Selection:"), 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(namedLabel(frame, "Label2", "Password:"), 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->addWidget(Command1, 1, 2);

    Command2 = namedButton(this, "Command2", "Exit");
    cmdSetCode = namedButton(this, "cmdSetCode", "Set &Access Code...");
    cmdSetCode->setAutoDefault(false);
    Command2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSetCode);
    buttons->addStretch();
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &supportUtil::go);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSetCode, &QPushButton::clicked, this, &supportUtil::setCode);
}

void supportUtil::go()
{
    SupportRequest request;
    request.selection = Combo1->currentText().toStdString();
    const auto& rows = supportSelections();
    // A selection counts as typed whenever it matches no listed row exactly, so a listed row with
    // extra spaces is treated as typed.
    request.typed = std::find(rows.begin(), rows.end(), request.selection) == rows.end();
    request.password = txtPassword->text().toStdString();
    // Empty or all-space typed text leaves choice unset and the screen open.
    if (request.typed && request.selection.find_first_not_of(' ') == std::string::npos)
        return;  // nothing chosen: the screen stays open
    choice = request;
    accept();
}

void supportUtil::setCode()
{
    auto& messages = platform::messages();
    try {
        // The database is opened on each call. Errors in opening it, or in reading or writing the
        // setting, end in the catch below with the code unchanged.
        platform::Database db(globals().mainDbPath);
        const auto stored = readSiteSetting(db, kSupportAccessCodeSetting);
        const auto entry = askCodes(this, stored.has_value());
        if (!entry)
            return;
        // The checks run in order: the current code (when one is stored), then that the two new
        // codes agree, then setSupportAccessCode's own rule. The first failure shows its message
        // and stops.
        if (stored && !accessCodeMatches(*stored, entry->current)) {
            messages.show("The current access code is not correct: the code was not changed.", kSupportTitle);
            return;
        }
        if (entry->code != entry->again) {
            messages.show("The two new codes differ: the code was not changed.", kSupportTitle);
            return;
        }
        if (const auto problem = setSupportAccessCode(db, entry->code)) {
            messages.show(*problem, kSupportTitle);
            return;
        }
        messages.show("The support access code was changed.", kSupportTitle);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
}

void runSupportUtilities(QWidget* parent)
{
    std::optional<SupportRequest> request;
    {
        // The screen is destroyed at the end of this block, after its choice has been copied out,
        // so it is gone before the decision is acted on. After Exit the choice is empty and the
        // flow ends.
        supportUtil screen(parent);
        screen.exec();
        request = screen.choice;
    }
    if (!request)
        return;

    SupportDecision decision;
    try {
        platform::Database db(globals().mainDbPath);
        decision = decideSupport(db, globals().dataPath, *request);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    switch (decision.action) {
    case SupportDecision::Action::RunMulticatUpgrade:
        ScreenRegistry::instance().open("multicatUpgrade", parent);
        return;
    case SupportDecision::Action::Refused:
        platform::messages().show(decision.message, kSupportTitle);
        return;
    case SupportDecision::Action::Launch:
        // The main menu is closed only when launchSupport reports a start and a main menu is
        // currently open.
        if (launchSupport(decision, starter(), platform::messages()))
            if (MainMenu* menu = MainMenu::current())
                menu->close();
        return;
    case SupportDecision::Action::StayOpen:
    case SupportDecision::Action::Nothing:
        return;
    }
}

}  // namespace shell::ui
