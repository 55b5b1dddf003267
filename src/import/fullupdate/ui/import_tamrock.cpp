/*
 * Runs the staged import in two steps, tracked by importState. Process Import File(s) validates
 * the sales report, the on-hand report or both into the staging database, as chosen by the combo
 * position kept in processSelect, and then opens the warnings review. That review's CONTINUE
 * enables Post Validated Data, which posts with the scope derived from the same processSelect. The
 * constructor also reloads the import type and Excel version from Settings into the shared
 * globals, and the combo's contents and the review both read them.
 */
#include "import/fullupdate/ui/import_tamrock.h"

#include "import/engine/ui/import_frame.h"
#include "import/engine/ui/screen_port.h"
#include "import/fullupdate/staged_import.h"
#include "import/fullupdate/staged_posting.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/error_message.h"
#include "platform/messages.h"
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

ImportTamrock::ImportTamrock(QWidget* parent) : QDialog(parent)
{
    setObjectName("ImportTamrock");
    shell::ui::makeFixedDialog(*this, "Import Data - TAMROCK", true);
    importengine::ui::ImportFrameOptions options;
    options.processCaption = "&Process Import File(s)";
    options.introSubject = "feature";
    options.fileMenu = false;
    options.boldProcess = true;
    const importengine::ui::ImportFrame frame = importengine::ui::buildImportFrame(*this, options);
    mnuOption = frame.mnuOption;
    mnuPurge = frame.mnuPurge;
    Label1 = frame.Label1;
    Label4 = frame.Label4;
    Combo1 = frame.Combo1;
    Command_Inv = frame.Command_Inv;
    Command_Track = frame.Command_Track;
    // The Post button is added here, not by the shared frame, and it stays disabled until a review
    // enables it.
    Command_Post = shell::ui::namedButton(this, "Command_Post", "Post Validated Data");
    importengine::ui::makeBold(*Command_Post);
    Frame1 = frame.Frame1;
    Label2 = frame.Label2;
    Label3 = frame.Label3;
    Frame3 = frame.Frame3;
    Text1 = frame.Text1;
    Text1->setMinimumSize(560, 240);
    Command1 = frame.Command1;
    Command2 = frame.Command2;

    // Index 1 places Post right after the first button of the frame's button row.
    frame.buttons->insertWidget(1, Command_Post);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(frame.menuBar);
    layout->addWidget(Label1);
    layout->addLayout(frame.top);
    layout->addWidget(Frame1);
    layout->addWidget(Frame3);
    layout->addLayout(frame.buttons);
    Command_Post->setEnabled(false);

    connect(Command_Inv, &QPushButton::clicked, this, &ImportTamrock::Command_Inv_Click);
    connect(Command_Track, &QPushButton::clicked, this, &ImportTamrock::Command_Track_Click);
    connect(Command_Post, &QPushButton::clicked, this, &ImportTamrock::Command_Post_Click);
    connect(Command1, &QPushButton::clicked, this, &ImportTamrock::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ImportTamrock::Command2_Click);
    connect(mnuPurge, &QAction::triggered, this, &ImportTamrock::mnuPurge_Click);

    shell::Globals& g = shell::globals();
    try {
        platform::Database db(g.mainDbPath, platform::Database::Mode::ReadOnly);
        // Without a Settings row both globals keep their values; a null wandport clears the import
        // type, and a null warehouseID gives Excel version 0.
        if (auto row = db.queryFirst("SELECT wandport, warehouseID FROM Settings")) {
            const platform::Value& type = (*row)["wandport"];
            g.importType = type.isNull() ? std::nullopt : std::optional<int>(type.toInt32());
            g.excelVersion = (*row)["warehouseID"].isNull() ? 0 : (*row)["warehouseID"].toInt32();
        }
    } catch (const platform::Error& e) {
        // The error is shown, and the screen still opens with whatever globals it already had.
        platform::showErrorMessage(e);
    }
    ImportPath = shell::importFolder(g.dataPath);
    // An empty import type compares unequal to 18, so it gets the label entries.
    if (g.importType == 18) {
        for (const char* e : {"Process All Import Files", "Weekly Movement Only (INVOICES.CSV)",
                              "Inventory Only (INVENTORY.CSV)"})
            Combo1->addItem(e);
        Combo1->setCurrentIndex(0);
    } else {
        // Labels only: they act by their positions.
        for (const char* e : {"brellin.txt", "qvxfer.txt", "usxfer.txt"})
            Combo1->addItem(e);
        // With nothing selected, processSelect becomes -1, which is neither 1 nor 2, so both
        // reports are staged and the review opens after each one.
        Combo1->setCurrentIndex(-1);
    }
}

void ImportTamrock::Command_Inv_Click()
{
    // Set before staging, so Exit asks for confirmation even when the staging was declined.
    importState = 1;
    Command_Inv->setEnabled(false);
    Combo1->setEnabled(false);
    Command1->setEnabled(false);
    // For the type-18 entries: 0 both reports, 1 sales only, 2 on-hand only.
    processSelect = Combo1->currentIndex();
    processCancel = false;
    Frame1->setVisible(true);
    Label2->setVisible(true);

    const shell::Globals& g = shell::globals();
    const StagingPaths paths{g.mainDbPath, g.qbImportDbPath, ImportPath, platform::today()};
    // "Print" stays as it is: the log box holds every warning.
    importengine::ui::ScreenPort port(*this, Label3, Frame3, Text1, nullptr);
    int warnings = 0;
    if (processSelect != 2) {
        const StagingResult sales = stageSalesReport(paths, port);
        // A declined sales staging also skips the on-hand report in a run of both.
        processCancel = sales.outcome == StagingOutcome::Declined;
        warnings = sales.warnings;
        // In a run of both files the review opens once, after the on-hand report.
        if (sales.outcome == StagingOutcome::Staged && processSelect != 0)
            openReview();
    }
    // Example: processSelect 0 with the sales staged goes on to the stock, and the review opens
    // only after it; processSelect 1 never gets here.
    if (processSelect == 2 || (processSelect != 1 && !processCancel)) {
        // In a run of both, the sales warning count is passed on; when run alone, the on-hand
        // report starts from 0.
        const StagingResult stock = stageStockReport(paths, port, processSelect == 2 ? 0 : warnings);
        processCancel = processCancel || stock.outcome == StagingOutcome::Declined;
        if (stock.outcome == StagingOutcome::Staged)
            openReview();
    }
    // The staging is over: its status window closes, and its log unless it
    // holds the warnings of a staging the user declined.
    port.finishLog(false);
    Label2->setVisible(false);
    Frame1->setVisible(false);
}

void ImportTamrock::openReview()
{
    Frame3->setVisible(false);
    const auto result = shell::ui::ScreenRegistry::instance().open("importWarnings", this);
    // Nothing here disables Post; a review that returns without a true enablePost leaves it as it
    // was.
    if (result.value("enablePost").toBool())
        Command_Post->setEnabled(true);
}

void ImportTamrock::Command_Post_Click()
{
    // Set before posting and kept whatever the outcome, so after any posting attempt Exit no
    // longer asks.
    importState = 2;
    const shell::Globals& g = shell::globals();
    importengine::ui::ScreenPort port(*this, Label3, Frame3, Text1, nullptr);
    const PostingResult result = postValidatedData({g.mainDbPath, g.qbImportDbPath, ImportPath, platform::now()},
                                                   postScope(processSelect), port);
    // NotPosted or Failed leaves Post enabled and Process disabled, so the user can try posting
    // again without validating again.
    if (result.outcome != PostingOutcome::Posted && result.outcome != PostingOutcome::AlreadyPosted)
        return;
    // After a posting, or after finding the data already posted, the screen returns to validation:
    // Post off, Process and the combo on.
    Command_Post->setEnabled(false);
    Command_Inv->setEnabled(true);
    Combo1->setEnabled(true);
}

void ImportTamrock::Command_Track_Click()
{
    // Only state 1 (validated, not yet posted) asks; answering No keeps the screen open.
    if (importState == 1 &&
        !platform::messages().askYesNo("Data has been validated but is not yet posted. OK to exit ?", "Import Data"))
        return;
    accept();
}

void ImportTamrock::Command1_Click() { importengine::ui::printLog(*this, *Text1); }

void ImportTamrock::Command2_Click()
{
    // Reset only disables Print and hides the log frame; the log text and importState are kept.
    Command1->setEnabled(false);
    Frame3->setVisible(false);
}

void ImportTamrock::mnuPurge_Click() { importengine::ui::openPurge(*this); }

}  // namespace fullupdate::ui
