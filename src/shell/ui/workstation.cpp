/*
 * Workstation setup screen. It binds the data path and the two printer entries to the LocalControl
 * table of the control database in the given folder, or in the current folder when none is given.
 * Printer names come from the caller's list or from the installed printers, and the stored printer
 * entries are shown as names beside them. A folder tree and a browse dialog help pick the data
 * path. A changed data path is checked before it is stored, and both Exit and closing the window
 * end the screen only when storeOnClose succeeds.
 */
#include "shell/ui/workstation.h"

#include "platform/files.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/settings_rules.h"
#include "shell/ui/form_parts.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace shell::ui {

namespace {

// Paths pass through UTF-8 on their way to Qt, as they do through pathFromUtf8 on the way back.
QString nativeQ(const std::filesystem::path& p) { return QString::fromStdString(platform::pathToUtf8(p)); }

}  // namespace

workstation::workstation(QWidget* parent, std::filesystem::path controlFolder,
                         std::optional<std::vector<std::string>> printers)
    : ButtonOnlyDialog(parent)
{
    setObjectName("workstation");
    makeFixedDialog(*this, "Workstation Setup", true);
    build();

    // An empty controlFolder means the process's current folder, which is also where the folder
    // tree starts below.
    if (controlFolder.empty())
        controlFolder = std::filesystem::current_path();
    db_.emplace(controlFolder / platform::pathFromUtf8(globals().controlDbName));
    // The data folder is checked only when the binder reports a change, so an unchanged record is
    // stored without asking.
    binder_.setValidate([this](platform::ui::BinderAction, bool changed) { return !changed || checkDataFolder(); });
    binder_.setTable(*db_, "LocalControl");
    binder_.bind(Text1, "DataPath");
    binder_.bind(Text2, "InvoicePrinter");
    binder_.bind(Text3, "PicklistPrinter");

    // A given list, even an empty one, replaces the installed printers; with no names the list has
    // no row to select.
    const std::vector<std::string> names = printers ? *printers : installedPrinters();
    for (const auto& name : names)
        List1->addItem(QString::fromStdString(name));
    // The stored printer fields are resolved against the same names the list shows, so the name
    // beside each entry matches a row of List1.
    Text4->setText(QString::fromStdString(printerAt(names, binder_.field("InvoicePrinter"))));
    Text5->setText(QString::fromStdString(printerAt(names, binder_.field("PicklistPrinter"))));
    if (List1->count() > 0)
        List1->setCurrentRow(0);

    selectFolder(std::filesystem::current_path());
}

workstation::~workstation() = default;

std::vector<std::string> workstation::installedPrinters()
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

void workstation::build()
{
    auto* layout = new QGridLayout(this);

    auto* settings = new QGroupBox("Workstation Settings", this);
    settings->setObjectName("Frame1");
    auto* settingsGrid = new QGridLayout(settings);
    Text1 = namedLineEdit(settings, "Text1");
    Text2 = namedLineEdit(settings, "Text2");
    Text4 = namedLineEdit(settings, "Text4");
    Text3 = namedLineEdit(settings, "Text3");
    Text5 = namedLineEdit(settings, "Text5");
    // Only Text1 is typed into; the printer boxes only show values.
    for (QLineEdit* box : {Text2, Text4, Text3, Text5})
        box->setEnabled(false);
    settingsGrid->addWidget(new QLabel("Data Path:", settings), 0, 0);
    settingsGrid->addWidget(Text1, 0, 1, 1, 2);
    settingsGrid->addWidget(new QLabel("Invoice Printer:", settings), 1, 0);
    settingsGrid->addWidget(Text2, 1, 1);
    settingsGrid->addWidget(Text4, 1, 2);
    settingsGrid->addWidget(new QLabel("Picklist Printer:", settings), 2, 0);
    settingsGrid->addWidget(Text3, 2, 1);
    settingsGrid->addWidget(Text5, 2, 2);
    settingsGrid->setColumnStretch(2, 1);
    layout->addWidget(settings, 0, 0, 1, 2);

    Label1 = namedLabel(this, "Label1", restartNote);
    layout->addWidget(Label1, 1, 0, 1, 2);

    auto* printerFrame = new QGroupBox("Available Printers:", this);
    printerFrame->setObjectName("Frame2");
    auto* printerColumn = new QVBoxLayout(printerFrame);
    List1 = new QListWidget(printerFrame);
    List1->setObjectName("List1");
    Command2 = namedButton(printerFrame, "Command2", "Set Invoice Printer");
    Command3 = namedButton(printerFrame, "Command3", "Set Picklist Printer");
    // The printer choices are shown, not changed, on this screen.
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    printerColumn->addWidget(List1);
    printerColumn->addWidget(Command2);
    printerColumn->addWidget(Command3);
    layout->addWidget(printerFrame, 2, 0);

    auto* folderFrame = new QGroupBox("Directory Information", this);
    folderFrame->setObjectName("Frame3");
    auto* folderColumn = new QVBoxLayout(folderFrame);
    folders_ = new QFileSystemModel(this);
    // Only folders and drives are listed, without . and ..; an empty root path lets the model list
    // every drive.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QString());
    Dir1 = new QTreeView(folderFrame);
    Dir1->setObjectName("Dir1");
    Dir1->setModel(folders_);
    // Every column after the first, the name, is hidden, so the tree shows folder names only.
    for (int column = 1; column < folders_->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->header()->hide();
    Command4 = namedButton(folderFrame, "Command4", "Set Data Path");
    cmdBrowse = namedButton(folderFrame, "cmdBrowse", "&Browse...");
    folderColumn->addWidget(Dir1);
    folderColumn->addWidget(Command4);
    folderColumn->addWidget(cmdBrowse);
    layout->addWidget(folderFrame, 2, 1);

    Command1 = namedButton(this, "Command1", "E&xit");
    layout->addWidget(Command1, 3, 1, Qt::AlignRight);

    connect(Command4, &QPushButton::clicked, this, &workstation::setDataPath);
    connect(cmdBrowse, &QPushButton::clicked, this, &workstation::browse);
    connect(Command2, &QPushButton::clicked, this, [this] { setPrinter(Text2, Text4); });
    connect(Command3, &QPushButton::clicked, this, [this] { setPrinter(Text3, Text5); });
    connect(Command1, &QPushButton::clicked, this, &workstation::exit);
}

std::filesystem::path workstation::selectedFolder() const
{
    const QModelIndex index = Dir1->currentIndex();
    // With no current item the path is empty, and setDataPath then leaves Text1 alone.
    if (!index.isValid())
        return {};
    return platform::pathFromUtf8(folders_->filePath(index).toStdString());
}

void workstation::selectFolder(const std::filesystem::path& folder)
{
    const QModelIndex index = folders_->index(nativeQ(folder));
    // A folder the model cannot index, such as one that does not exist, leaves the tree's
    // selection unchanged.
    if (!index.isValid())
        return;
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
}

void workstation::setDataPath()
{
    const std::filesystem::path folder = selectedFolder();
    // storedDataFolder gives the form in which the selected folder is written to Text1.
    if (!folder.empty())
        Text1->setText(QString::fromStdString(storedDataFolder(folder)));
}

void workstation::browse()
{
    // The dialog starts at the typed data path. The chosen folder only moves the tree selection;
    // Set Data Path must still be pressed to copy it into Text1.
    const QString chosen = QFileDialog::getExistingDirectory(this, "Data Path", Text1->text());
    if (chosen.isEmpty())
        return;
    selectFolder(platform::pathFromUtf8(chosen.toStdString()));
}

void workstation::setPrinter(QLineEdit* position, QLineEdit* name)
{
    const int row = List1->currentRow();
    if (row < 0)
        return;
    // The entry is the zero-based row as text, so the first printer in the list is stored as "0".
    position->setText(QString::number(row));
    name->setText(List1->item(row)->text());
}

// A data folder that is not there is said so, and offered for creation: Yes
// creates it, No keeps the path as typed (a network folder not reachable
// now), Cancel goes back to the box.
bool workstation::checkDataFolder()
{
    // No question means nothing needs asking, and the path is accepted as it is.
    const auto question = missingDataFolderQuestion(Text1->text().toStdString());
    if (!question)
        return true;
    const platform::Answer answer = platform::messages().show(*question, "Data Path", platform::Buttons::YesNoCancel,
                                                              platform::Icon::Question);
    if (answer == platform::Answer::No)
        return true;
    if (answer == platform::Answer::Yes) {
        try {
            platform::createFolder(folderPath(Text1->text().toStdString()));
            return true;
        } catch (const platform::Error& e) {
            // After a failed creation, the error's description is shown with its number in the
            // title. Control then falls through to refocus the box and refuse the store.
            platform::messages().show(e.description(), "Error: " + std::to_string(e.number()));
        }
    }
    Text1->setFocus();
    return false;
}

void workstation::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open when the binder could not store its record.
    if (!storeOnClose(binder_)) {
        event->ignore();
        return;
    }
    ButtonOnlyDialog::closeEvent(event);
}

void workstation::exit()
{
    // Exit closes only after a successful store; otherwise the screen stays open so the entry can
    // be corrected.
    if (storeOnClose(binder_))
        accept();
}

}  // namespace shell::ui
