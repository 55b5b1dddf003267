/*
 * Reads a MULTICAT file back in three steps (customers, items with on hand, and sales). Each step
 * runs through runStep on its own read-write connection to the main database, with Label2 and
 * Label3 showing progress and any exception turned into a shown message. The constructor lists the
 * import folder's files into File1 in sorted order. A missing folder sets failedToOpen, and an
 * empty folder disables the three step buttons. Every step acts on the file selected when the
 * button is clicked. Command1's enabled state doubles as Auto Run's sign that there is a file to
 * process.
 */
#include "msaconv/ui/msa_multicat_conversion.h"

#include "msaconv/multicat_conversion.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/ui/run_progress.h"
#include "platform/ui/screen_run.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace msaconv::ui {

MSA_MULTICAT_Conversion::MSA_MULTICAT_Conversion(QWidget* parent) : QDialog(parent)
{
    setObjectName("MSA_MULTICAT_Conversion");
    shell::ui::makeFixedDialog(*this, "MSA MULTICAT FILE  CONVERSION / PROCESSING", false);

    auto* menuBar = new QMenuBar(this);
    QMenu* options = menuBar->addMenu("Options");
    options->setObjectName("mnuOptions");
    mnuItemTrack = options->addAction("Purge Sales Detail");
    mnuItemTrack->setObjectName("mnuItemTrack");
    mnuDelC = options->addAction("Delete Customers / Refresh from File");
    mnuDelC->setObjectName("mnuDelC");
    // The two checkable entries are read only when a step runs, so toggling them between clicks
    // changes what the next step deletes.
    mnuDelC->setCheckable(true);
    mnuDelI = options->addAction("Delete Items / Refresh from File");
    mnuDelI->setObjectName("mnuDelI");
    mnuDelI->setCheckable(true);

    auto* fileFrame = new QGroupBox("File To Process ", this);
    File1 = new QListWidget(fileFrame);
    File1->setObjectName("File1");
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    (new QVBoxLayout(fileFrame))->addWidget(File1);

    Command1 = shell::ui::namedButton(this, "Command1", "Add Customers");
    Command2 = shell::ui::namedButton(this, "Command2", "Add Items / On Hand");
    Command7 = shell::ui::namedButton(this, "Command7", "Process Sales");
    Command9 = shell::ui::namedButton(this, "Command9", "Auto Run");
    Command3 = shell::ui::namedButton(this, "Command3", "EXIT");
    Label2 = shell::ui::namedLabel(this, "Label2", "Status");
    Label3 = shell::ui::namedLabel(this, "Label3", "");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command7, Command9, Command3})
        buttons->addWidget(b);
    auto* statusFrame = new QGroupBox(this);
    auto* statusLayout = new QVBoxLayout(statusFrame);
    statusLayout->addWidget(Label2);
    statusLayout->addWidget(Label3);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(fileFrame);
    layout->addLayout(buttons);
    layout->addWidget(statusFrame);

    connect(Command1, &QPushButton::clicked, this, &MSA_MULTICAT_Conversion::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MSA_MULTICAT_Conversion::Command2_Click);
    connect(Command7, &QPushButton::clicked, this, &MSA_MULTICAT_Conversion::Command7_Click);
    connect(Command9, &QPushButton::clicked, this, &MSA_MULTICAT_Conversion::Command9_Click);
    // EXIT only rejects the dialog, and any step has already finished by then.
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuItemTrack, &QAction::triggered, this, &MSA_MULTICAT_Conversion::mnuItemTrack_Click);

    importPathMSA = shell::globals().dataPath / "data";
    try {
        // A missing folder is thrown as PathNotFound so that it and a listing failure reach the
        // same message and the same failedToOpen exit.
        if (!platform::folderExists(importPathMSA))
            throw platform::Error(platform::err::PathNotFound, "Path not found");
        refreshFiles();
    } catch (const std::exception& e) {
        platform::messages().show(platform::pathToUtf8(importPathMSA) + " : " + e.what());
        failedToOpen = true;
        // Returning here skips both the first-row selection and the disabling of the steps; the
        // opener then never shows the screen.
        return;
    }
    if (File1->count() > 0) {
        // Selecting the first file lets a step button run without the user choosing a file.
        File1->setCurrentRow(0);
    } else {
        platform::messages().show("No files were found to import.", "File Not Found");
        // Only the three step buttons are disabled; Auto Run stays enabled and refuses by checking
        // Command1.
        setStepsEnabled(false);
    }
}

void MSA_MULTICAT_Conversion::refreshFiles()
{
    // Clearing drops the current row, so after a refill no file is selected until the user picks
    // one.
    File1->clear();
    auto names = platform::listFiles(importPathMSA);
    // The names are sorted as strings, ascending; for example "20240107.QVC" comes before
    // "20240114.QVC".
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        File1->addItem(QString::fromStdString(name));
}

void MSA_MULTICAT_Conversion::setStepsEnabled(bool enabled)
{
    for (QPushButton* b : {Command1, Command2, Command7})
        b->setEnabled(enabled);
}

bool MSA_MULTICAT_Conversion::selectedFile(std::filesystem::path& file)
{
    const QListWidgetItem* item = File1->currentItem();
    // A selected name that fileInFolder no longer finds in the folder is treated like no
    // selection.
    const auto found = item ? fileInFolder(importPathMSA, item->text().toStdString()) : std::nullopt;
    if (!found) {
        platform::messages().show("Please select a file of the import folder to process.", "File Not Found");
        return false;
    }
    file = *found;
    return true;
}

bool MSA_MULTICAT_Conversion::runStep(Step step, const std::filesystem::path& file)
{
    // Label2 takes the step, Label3 the record in hand.
    platform::ui::RunProgress labels(*this);
    labels.statusIn(Label2).logIn(Label3);
    // This stays false when the step throws, so a failed step never counts as having gone ahead.
    bool wentAhead = false;
    const bool done = platform::ui::runShowingErrors([&] {
        // No mode is given, unlike the pickers' read-only connections, because the steps write to
        // the database.
        platform::Database db(shell::globals().mainDbPath);
        wentAhead = step(db, file, labels);
    });
    return done && wentAhead;
}

bool MSA_MULTICAT_Conversion::customersStep(const std::filesystem::path& file)
{
    return runStep([this](platform::Database& db, const std::filesystem::path& f, platform::Progress& p) {
        // A step whose routine returns no value counts as not having gone ahead, which stops Auto
        // Run before the items step.
        return addCustomers(db, f, mnuDelC->isChecked(), p).has_value();
    }, file);
}

bool MSA_MULTICAT_Conversion::itemsStep(const std::filesystem::path& file)
{
    return runStep(
        [this](platform::Database& db, const std::filesystem::path& f, platform::Progress& p) {
            // The items step also receives dataPath, which the customers step does not.
            return addItems(db, f, mnuDelI->isChecked(), shell::globals().dataPath, p).has_value();
        },
        file);
}

bool MSA_MULTICAT_Conversion::processSales(const std::filesystem::path& file)
{
    bool deleteFile = false;
    const bool done = runStep([&](platform::Database& db, const std::filesystem::path& f, platform::Progress& p) {
        deleteFile = msaconv::processSales(db, f, p).deleteAsked;
        // The sales step counts as having gone ahead whenever it does not throw; the delete answer
        // is carried separately in deleteFile.
        return true;
    }, file);
    // The file is deleted only after a completed run. A delete error is shown, but the list is
    // still refreshed and the steps are disabled.
    if (done && deleteFile) {
        platform::ui::runShowingErrors([&] { platform::deleteFile(file); });
        refreshFiles();
        setStepsEnabled(false);
    }
    return done;
}

void MSA_MULTICAT_Conversion::Command1_Click()
{
    std::filesystem::path file;
    if (selectedFile(file))
        customersStep(file);
}

void MSA_MULTICAT_Conversion::Command2_Click()
{
    std::filesystem::path file;
    if (selectedFile(file))
        itemsStep(file);
}

void MSA_MULTICAT_Conversion::Command7_Click()
{
    std::filesystem::path file;
    if (selectedFile(file))
        processSales(file);
}

// The run stops at a step that fails or whose delete question was answered No.
void MSA_MULTICAT_Conversion::Command9_Click()
{
    std::filesystem::path file;
    // Command1 is disabled when the folder was empty or after a sales step deleted its file.
    if (!Command1->isEnabled()) {
        platform::messages().show("There is no file to process.", "Import MSA");
        return;
    }
    // Short-circuiting runs customers, then items, then sales on the same path; each step runs
    // only when the one before it returned true.
    if (!selectedFile(file) || !customersStep(file) || !itemsStep(file) || !processSales(file))
        return;
    platform::messages().show("Auto Run Complete", "Import MSA");
}

// Opens the screen registered as "dbPurge", with this dialog as its parent.
void MSA_MULTICAT_Conversion::mnuItemTrack_Click() { shell::ui::ScreenRegistry::instance().open("dbPurge", this); }

}  // namespace msaconv::ui
