/*
 * Shows the do-not-warn item keys of the main database in a one-column grid, where selected rows
 * can be deleted after a yes/no question, and prints them as a report. The Options menu opens a
 * side panel that fills a checked list of candidate keys, by ALT item or by item number as the
 * radio buttons choose, and adds the ticked ones. After each change loadGrid rebuilds the grid
 * from the database. Each database action here opens its own connection to the main database and
 * shows a numbered error when it fails.
 */
#include "import/fullupdate/ui/no_warnings.h"

#include "import/fullupdate/do_not_warn.h"
#include "import/fullupdate/edit_lists.h"
#include "import/fullupdate/ui/checked_list.h"
#include "shell/ui/form_parts.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/ui/report_renderer.h"
#include "shell/globals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace fullupdate::ui {

noWarnings::noWarnings(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("noWarnings");
    shell::ui::makeFixedDialog(*this, "Import: 'Dismissed / Do Not Warn' Items", false);
    using shell::ui::namedButton;
    using shell::ui::namedLabel;

    auto* menuBar = new QMenuBar(this);
    mnuFile = menuBar->addMenu("File");
    mnuFile->setObjectName("mnuFile");
    mnuExit = shell::ui::namedAction(mnuFile, "mnuExit", "Exit");
    mnuOptions = menuBar->addMenu("Options");
    mnuOptions->setObjectName("mnuOptions");
    mnuAdd = shell::ui::namedAction(mnuOptions, "mnuAdd", "Add Existing Items To 'Dismissed / No Warnings' List");

    DBGrid1 = new QTableWidget(0, 1, this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({"Item (Do Not Warn)"});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // MultiSelection lets each click toggle a row, so Delete Selected can act on several keys at
    // once.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMinimumSize(300, 260);
    Command1 = namedButton(this, "Command1", "Select All");
    Command2 = namedButton(this, "Command2", "Clear All");
    Command3 = namedButton(this, "Command3", "Delete Selected");

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    List1 = new QListWidget(Frame1);
    List1->setObjectName("List1");
    List1->setMinimumSize(360, 260);
    Label1 = namedLabel(Frame1, "Label1", "Loading ... please wait");
    Frame2 = new QGroupBox(Frame1);
    Frame2->setObjectName("Frame2");
    Option1 = new QRadioButton("ALT Item", Frame2);
    Option1->setObjectName("Option1");
    Option1->setChecked(true);
    Option2 = new QRadioButton("Item Number", Frame2);
    Option2->setObjectName("Option2");
    Command4 = namedButton(Frame2, "Command4", "Add to 'No Warnings'");
    auto* strip = new QHBoxLayout(Frame2);
    strip->addWidget(Option1);
    strip->addWidget(Option2);
    strip->addWidget(Command4);
    auto* panel = new QVBoxLayout(Frame1);
    panel->addWidget(Label1);
    panel->addWidget(List1);
    panel->addWidget(Frame2);
    // The add panel stays hidden until loadList shows it from the Options menu.
    Frame1->setVisible(false);

    Command5 = namedButton(this, "Command5", "Print");
    Command6 = namedButton(this, "Command6", "Exit");

    auto* gridButtons = new QHBoxLayout;
    gridButtons->addWidget(Command1);
    gridButtons->addWidget(Command2);
    gridButtons->addWidget(Command3);
    auto* left = new QVBoxLayout;
    left->addWidget(DBGrid1);
    left->addLayout(gridButtons);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command5);
    buttons->addWidget(Command6);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(body);
    layout->addLayout(buttons);

    connect(mnuAdd, &QAction::triggered, this, &noWarnings::mnuAdd_Click);
    connect(mnuExit, &QAction::triggered, this, &noWarnings::Command6_Click);
    // Switching between ALT item and item number reloads the candidate list with the other key
    // kind.
    connect(Option1, &QRadioButton::clicked, this, &noWarnings::loadList);
    connect(Option2, &QRadioButton::clicked, this, &noWarnings::loadList);
    connect(Command1, &QPushButton::clicked, this, &noWarnings::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &noWarnings::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &noWarnings::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &noWarnings::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &noWarnings::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &noWarnings::Command6_Click);

    // The grid is filled as soon as the dialog is built.
    loadGrid();
}

void noWarnings::loadGrid()
{
    // Selection and rows are both reset, so each reload starts from an empty grid; keys are
    // appended in the order doNotWarnKeys returns them.
    DBGrid1->clearSelection();
    DBGrid1->setRowCount(0);
    try {
        platform::Database main(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
        for (const auto& key : doNotWarnKeys(main)) {
            const int row = DBGrid1->rowCount();
            DBGrid1->insertRow(row);
            DBGrid1->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(key)));
        }
    } catch (const platform::Error& e) {
        // A failed read leaves the grid holding whatever rows were added before the error.
        showNumberedError(e);
    }
}

std::vector<std::string> noWarnings::gridKeys() const
{
    std::vector<std::string> keys;
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        keys.push_back(DBGrid1->item(r, 0)->text().toStdString());
    return keys;
}

void noWarnings::mnuAdd_Click() { loadList(); }

void noWarnings::loadList()
{
    // While loading, only the loading label shows in the panel; the list and option strip come
    // back only after a successful fill, so on failure the label stays.
    List1->setVisible(false);
    Frame2->setVisible(false);
    Label1->setVisible(true);
    Frame1->setVisible(true);
    try {
        platform::Database main(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
        // Option2 selects item-number keys; otherwise ALT item keys are offered.
        fillCheckedList(*List1, doNotWarnCandidates(main, Option2->isChecked() ? KeyKind::ItemNumber
                                                                               : KeyKind::AltItem));
    } catch (const platform::Error& e) {
        showNumberedError(e);
        return;
    }
    Label1->setVisible(false);
    List1->setVisible(true);
    Frame2->setVisible(true);
}

void noWarnings::Command4_Click()
{
    // Nothing is reloaded when adding the ticked keys reports false.
    if (!addTickedToDoNotWarn(*List1))
        return;
    // Both views are rebuilt so the grid shows the new keys and the candidates are read again.
    loadGrid();
    loadList();
}

void noWarnings::Command1_Click()
{
    // The grid is read again before every row is selected, so the selection covers the current
    // table.
    loadGrid();
    DBGrid1->selectAll();
}

void noWarnings::Command2_Click() { DBGrid1->clearSelection(); }

void noWarnings::Command3_Click()
{
    if (!platform::messages().askYesNo("Are you sure that you want to delete these selected 'Dimissed Items'?",
                                       "Confirm Item Delete"))
        return;
    // A std::set holds each selected row once, in ascending order.
    std::set<int> rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        rows.insert(i.row());
    // Keys are read from the grid before the delete, since loadGrid afterwards rebuilds every row.
    std::vector<std::string> keys;
    for (int r : rows)
        keys.push_back(DBGrid1->item(r, 0)->text().toStdString());
    try {
        // Opened writable here, unlike the read-only opens elsewhere in this dialog.
        platform::Database main(shell::globals().mainDbPath);
        deleteDoNotWarn(main, keys);
    } catch (const platform::Error& e) {
        showNumberedError(e);
    }
    // The grid is reloaded and the notice shown after the delete attempt, whether it threw or not.
    loadGrid();
    platform::messages().show("Selected 'Dismissed Items' were removed.", "Delete Dismissed Items");
}

void noWarnings::Command5_Click()
{
    try {
        platform::Database main(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
        // The report request is built from the data path and run against the main database,
        // parented to this dialog.
        platform::ui::runReport(noWarningsRequest(shell::globals().dataPath), main, this);
    } catch (const platform::Error& e) {
        showNumberedError(e);
    }
}

// Exit closes the dialog by accepting it; the File menu's Exit is connected here too.
void noWarnings::Command6_Click() { accept(); }

}  // namespace fullupdate::ui
