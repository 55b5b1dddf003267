/*
 * Shows the staged import's warnings before posting: item warnings built from the staging and main
 * databases in a check list, the customers not found in a plain list, and validation reports to
 * print. Ticked item keys go to the do-not-warn list, and the item list then reloads; the Include
 * option reloads it with dismissed items as well. CONTINUE sets enablePost for the caller. Every
 * close reports the customers-not-found count that loadListC gathered.
 */
#include "import/fullupdate/ui/import_warnings.h"

#include "import/engine/ui/import_frame.h"
#include "import/fullupdate/edit_lists.h"
#include "import/fullupdate/staging_db.h"
#include "import/fullupdate/warnings_review.h"
#include "import/fullupdate/ui/checked_list.h"
#include "shell/ui/form_parts.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/ui/report_renderer.h"
#include "shell/globals.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace fullupdate::ui {

importWarnings::importWarnings(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("importWarnings");
    shell::ui::makeFixedDialog(*this, "Import: WARNINGS", false);
    using shell::ui::namedButton;
    using shell::ui::namedLabel;

    auto* menuBar = new QMenuBar(this);
    mnuOptions = menuBar->addMenu("Options");
    mnuOptions->setObjectName("mnuOptions");
    mnuSelectAll = shell::ui::namedAction(mnuOptions, "mnuSelectAll", "Select All");
    mnuDeselectAll = shell::ui::namedAction(mnuOptions, "mnuDeselectAll", "Deselect All");
    mnuOptions->addSeparator();
    // Checkable; its state is read by each loadList and each report print, so toggling it affects
    // both.
    mnuInclude = shell::ui::namedAction(mnuOptions, "mnuInclude", "Include 'Dismissed' items in Warnings");
    mnuInclude->setCheckable(true);

    Frame1 = new QGroupBox("Item Warnings - * Inventory Warnings", this);
    Frame1->setObjectName("Frame1");
    List1 = new QListWidget(Frame1);
    List1->setObjectName("List1");
    List1->setMinimumSize(420, 220);
    importengine::ui::makeBold(*List1);
    Label1 = namedLabel(Frame1, "Label1", "Loading ... please wait");
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(Label1);
    f1->addWidget(List1);
    Frame2 = new QGroupBox("Customer Warnings", this);
    Frame2->setObjectName("Frame2");
    List2 = new QListWidget(Frame2);
    List2->setObjectName("List2");
    importengine::ui::makeBold(*List2);
    (new QVBoxLayout(Frame2))->addWidget(List2);
    Frame3 = new QGroupBox("Validation Reports", this);
    Frame3->setObjectName("Frame3");
    Combo1 = new QComboBox(Frame3);
    Combo1->setObjectName("Combo1");
    for (const auto& e : editListEntries())
        Combo1->addItem(QString::fromStdString(e));
    Combo1->setCurrentIndex(0);
    Command2 = namedButton(Frame3, "Command2", "Print");
    auto* f3 = new QHBoxLayout(Frame3);
    f3->addWidget(Combo1);
    f3->addWidget(Command2);
    Command1 = namedButton(this, "Command1", "Dismiss Selected Item Warnings");
    Command3 = namedButton(this, "Command3", "CONTINUE");
    importengine::ui::makeBold(*Command3);
    Label2 = namedLabel(this, "Label2", "INCLUDE 'DISMISSED' ITEMS IN WARNINGS LIST");
    Label2->setVisible(false);

    auto* lists = new QHBoxLayout;
    lists->addWidget(Frame1, 2);
    lists->addWidget(Frame2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Label2);
    buttons->addStretch();
    buttons->addWidget(Frame3);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &importWarnings::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &importWarnings::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &importWarnings::Command3_Click);
    connect(mnuInclude, &QAction::triggered, this, &importWarnings::mnuInclude_Click);
    connect(mnuSelectAll, &QAction::triggered, this, [this] { selectAll(true); });
    connect(mnuDeselectAll, &QAction::triggered, this, [this] { selectAll(false); });

    // Both lists load while the dialog is being built, before it is shown.
    loadList();
    loadListC();
}

void importWarnings::loadList()
{
    List1->clear();
    // The list stays hidden behind "Loading ... please wait" until it is filled; after an error it
    // returns with the list still hidden and the label still shown.
    List1->setVisible(false);
    Label1->setVisible(true);
    try {
        const shell::Globals& g = shell::globals();
        // Creating any missing staging tables first lets the read work on a new or older staging
        // file.
        ensureStagingDatabase(g.qbImportDbPath);
        platform::Database staging(g.qbImportDbPath);
        platform::Database main(g.mainDbPath);
        fillCheckedList(*List1, loadItemWarnings(staging, main, mnuInclude->isChecked()));
    } catch (const platform::Error& e) {
        showNumberedError(e);
        return;
    }
    Label1->setVisible(false);
    List1->setVisible(true);
}

void importWarnings::loadListC()
{
    List2->clear();
    List2->setVisible(false);
    // Reset before counting, so a reload does not add to the earlier count that closeEvent
    // reports.
    customersNotFound = 0;
    try {
        ensureStagingDatabase(shell::globals().qbImportDbPath);
        platform::Database staging(shell::globals().qbImportDbPath);
        for (const auto& name : loadCustomerWarnings(staging)) {
            List2->addItem(QString::fromStdString(name));
            ++customersNotFound;
        }
    } catch (const platform::Error& e) {
        // After an error the list is still shown, holding the names added so far, with the count
        // matching them.
        showNumberedError(e);
    }
    List2->setVisible(true);
}

void importWarnings::Command1_Click()
{
    // Reloads only when the user confirmed, so the dismissed items drop out unless Include is
    // ticked.
    if (addTickedToDoNotWarn(*List1))
        loadList();
}

void importWarnings::mnuInclude_Click()
{
    Label2->setVisible(mnuInclude->isChecked());
    loadList();
}

void importWarnings::selectAll(bool ticked) { tickAll(*List1, ticked); }

void importWarnings::Command2_Click()
{
    const int position = Combo1->currentIndex();
    // Position 0 and no selection (-1) are both refused; positions from 1 up pick a report.
    if (position <= 0) {
        platform::messages().show("Please select a report.", "Print report");
        return;
    }
    try {
        platform::Database staging(shell::globals().qbImportDbPath);
        // The report reads the staging database, using the include flag and the data path to build
        // its request.
        platform::ui::runReport(editListRequest(position, mnuInclude->isChecked(), shell::globals().dataPath),
                                staging, this);
    } catch (const platform::Error& e) {
        platform::messages().show("An error occurred during printing.", "Print Error: " + std::to_string(e.number()));
    }
}

void importWarnings::Command3_Click()
{
    // Only Data Import Type 18 sets enablePost to true; any other type sets it false before
    // closing.
    enablePost = shell::globals().importType == 18;
    close();
}

void importWarnings::closeEvent(QCloseEvent* event)
{
    // Runs on every close, whether by CONTINUE or the window's close, so the customers-not-found
    // message appears either way whenever its text is not empty.
    const std::string warning = customersNotFoundText(customersNotFound);
    if (!warning.empty())
        platform::messages().show(warning, "Customer(s) Not Found", platform::Buttons::OK,
                                  platform::Icon::Exclamation);
    event->accept();
    QDialog::closeEvent(event);
}

}  // namespace fullupdate::ui
