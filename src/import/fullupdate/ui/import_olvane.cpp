/*
 * Builds the tab-delimited import dialog from the shared import frame, without a reset button, and
 * runs the full-update step the combo picks. Activating the combo rewrites the path label for that
 * step. Process Data asks for confirmation, then hands the choice, this screen's OlvaneState and
 * the main database to runOlvane. Progress is reported through a ScreenPort over the path label,
 * the log frame and the Print button. The import folder is fixed from the data path when the
 * screen opens.
 */
#include "import/fullupdate/ui/import_olvane.h"

#include "import/engine/ui/import_frame.h"
#include "import/engine/ui/screen_port.h"
#include "import/fullupdate/olvane_run.h"
#include "platform/files.h"
#include "platform/text_printer.h"
#include "shell/globals.h"
#include "shell/options_tools.h"
#include "shell/ui/form_parts.h"
#include "shell/ui/screen_registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fullupdate::ui {

ImportOlvane::ImportOlvane(QWidget* parent) : QDialog(parent)
{
    setObjectName("ImportOlvane");
    shell::ui::makeFixedDialog(*this, "Import Data From Tab Delimited files", true);
    importengine::ui::ImportFrameOptions options;
    options.resetButton = false;
    const importengine::ui::ImportFrame frame = importengine::ui::buildImportFrame(*this, options);
    mnuFile = frame.mnuFile;
    mnuFileExit = frame.mnuFileExit;
    mnuOption = frame.mnuOption;
    mnuPurge = frame.mnuPurge;
    Label1 = frame.Label1;
    Label1->setFrameShape(QFrame::Box);
    Label4 = frame.Label4;
    Combo1 = frame.Combo1;
    Label5 = shell::ui::namedLabel(this, "Label5", "File Data Path:");
    Command_Inv = frame.Command_Inv;
    Command_Track = frame.Command_Track;
    Frame1 = frame.Frame1;
    Frame3 = frame.Frame3;
    Text1 = frame.Text1;
    Text1->setMinimumSize(560, 240);
    Command1 = frame.Command1;

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(frame.menuBar);
    layout->addWidget(Label1);
    layout->addLayout(frame.top);
    layout->addWidget(Label5);
    layout->addWidget(Frame1);
    layout->addWidget(Frame3);
    layout->addLayout(frame.buttons);

    // activated fires only on a user's choice, so the constructor calls Combo1_Click itself to set
    // the first caption.
    connect(Combo1, &QComboBox::activated, this, &ImportOlvane::Combo1_Click);
    connect(Command_Inv, &QPushButton::clicked, this, &ImportOlvane::Command_Inv_Click);
    connect(Command_Track, &QPushButton::clicked, this, &ImportOlvane::Command_Track_Click);
    // The File menu's Exit shares the Exit button's handler, which just accepts the dialog.
    connect(mnuFileExit, &QAction::triggered, this, &ImportOlvane::Command_Track_Click);
    connect(Command1, &QPushButton::clicked, this, &ImportOlvane::Command1_Click);
    connect(mnuPurge, &QAction::triggered, this, &ImportOlvane::mnuPurge_Click);

    // This screen reads the Data Import Type that start-up set; it sets
    // neither it nor the Excel version.
    state.ImportPath = shell::importFolder(shell::globals().dataPath);
    // For any other import type the combo stays empty and Label5 keeps "File Data Path:", so
    // Process Data then reads a current index of -1.
    if (shell::globals().importType != 9)
        return;
    for (const auto& e : olvaneEntries())
        Combo1->addItem(QString::fromStdString(e));
    Combo1->setCurrentIndex(0);
    Combo1_Click();
}

void ImportOlvane::Combo1_Click()
{
    // The caption depends on both the combo position and the import folder read at opening.
    Label5->setText(QString::fromStdString(olvanePathCaption(Combo1->currentIndex(), state.ImportPath)));
}

void ImportOlvane::Command_Inv_Click()
{
    const OlvaneChoice choice = olvaneChoice(Combo1->currentIndex());
    importengine::ui::ScreenPort port(*this, Label5, Frame3, Text1, Command1);
    // A declined confirmation returns with every button as it was.
    if (!confirmOlvane(choice, port))
        return;
    // Print is disabled while the run writes into the log, and is enabled again afterwards.
    Command1->setEnabled(false);
    runOlvane(choice, state, shell::globals().mainDbPath, port);
    Command1->setEnabled(true);
    // Process Data stays disabled after one run; nothing on this screen enables it again.
    Command_Inv->setEnabled(false);
}

void ImportOlvane::Command_Track_Click() { accept(); }

void ImportOlvane::Command1_Click() { importengine::ui::printLog(*this, *Text1); }

void ImportOlvane::mnuPurge_Click() { importengine::ui::openPurge(*this); }

}  // namespace fullupdate::ui
