/*
 * Runs the generic import screen. The constructor takes the shared controls from buildImportFrame
 * and adds the date box, the header frame, the progress frame and the grid, all hidden at first.
 * formLoad then reads Settings to choose the mode and the ScreenSetup, and prepare applies it.
 * Process Data first offers the click to runOwnRoutine. Otherwise dispatchImport maps the mode and
 * the list's selection to an ImportAction, which runs a sales or on-hand import through a
 * ScreenPort. mode_, ImportPath and the two sheet sources are set at load and read by the runs.
 */
#include "import/engine/ui/import_ust.h"

#include "import/engine/import_port.h"
#include "import/engine/onhand_run.h"
#include "import/engine/ui/import_frame.h"
#include "import/engine/sales_run.h"
#include "import/engine/ui/screen_port.h"
#include "import/engine/workbook_view.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/error_message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/text_printer.h"
#include "platform/ui/sheet_model.h"
#include "shell/globals.h"
#include "shell/options_tools.h"
#include "shell/ui/form_parts.h"
#include "shell/ui/screen_registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace importengine::ui {

// Delegates with a default ScreenProfile, so the plain screen and derived screens share one
// construction path.
ImportUST::ImportUST(QWidget* parent) : ImportUST(parent, ScreenProfile{}) {}

ImportUST::ImportUST(QWidget* parent, ScreenProfile profile) : QDialog(parent), profile_(std::move(profile))
{
    setObjectName(QString::fromStdString(profile_.formName));
    shell::ui::makeFixedDialog(*this, QString::fromStdString(profile_.caption), true);
    using shell::ui::namedLabel;

    // The frame's widgets are already parented to this dialog; the members below only alias them.
    // The frame's top and buttons layouts still have to be placed in this dialog's layout.
    const ImportFrame frame = buildImportFrame(*this);
    mnuFile = frame.mnuFile;
    mnuFileExit = frame.mnuFileExit;
    mnuOption = frame.mnuOption;
    mnuPurge = frame.mnuPurge;
    Label1 = frame.Label1;
    Label4 = frame.Label4;
    Combo1 = frame.Combo1;
    Label6 = namedLabel(this, "Label6", "Week Ending Date:");
    Text2 = shell::ui::namedLineEdit(this, "Text2", 10);
    Command_Inv = frame.Command_Inv;
    Command_Track = frame.Command_Track;
    Frame1 = frame.Frame1;
    Label2 = frame.Label2;
    Label3 = frame.Label3;
    Frame3 = frame.Frame3;
    Text1 = frame.Text1;
    Command1 = frame.Command1;
    Command2 = frame.Command2;

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Label5 = namedLabel(Frame2, "Label5", "UPC Number : Invoice : Date : Description : Quantity : Customer");
    (new QVBoxLayout(Frame2))->addWidget(Label5);
    Frame4 = new QGroupBox(this);
    Frame4->setObjectName("Frame4");
    Label8 = namedLabel(Frame4, "Label8", "Processing");
    (new QVBoxLayout(Frame4))->addWidget(Label8);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");

    // The date label and box take row 1 of the frame's grid, under the file list on row 0.
    QGridLayout* top = frame.top;
    top->addWidget(Label6, 1, 0);
    top->addWidget(Text2, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(frame.menuBar);
    layout->addWidget(Label1);
    layout->addLayout(top);
    layout->addWidget(Frame2);
    layout->addWidget(DBGrid1);
    layout->addWidget(Frame1);
    layout->addWidget(Frame4);
    layout->addWidget(Frame3);
    layout->addLayout(frame.buttons);

    // All start hidden; prepare shows the date box and header frame when the setup asks, and the
    // runs show the status, progress and log frames.
    for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Frame1),
                       static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4),
                       static_cast<QWidget*>(DBGrid1)})
        w->setVisible(false);
    // The date box comes after the file list, as it stands.
    setTabOrder(Combo1, Text2);
    setTabOrder(Text2, Command_Inv);

    connect(Command_Inv, &QPushButton::clicked, this, &ImportUST::Command_Inv_Click);
    connect(Command_Track, &QPushButton::clicked, this, &ImportUST::Command_Track_Click);
    // File > Main Menu does the same as Exit: both accept the dialog.
    connect(mnuFileExit, &QAction::triggered, this, &ImportUST::Command_Track_Click);
    connect(Command1, &QPushButton::clicked, this, &ImportUST::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ImportUST::Command2_Click);
    connect(mnuPurge, &QAction::triggered, this, &ImportUST::mnuPurge_Click);

    // Called last because prepare writes to Combo1, Label6, Text2, Frame2 and DBGrid1, which must
    // all exist by then.
    formLoad();
}

void ImportUST::formLoad()
{
    // The flag is reset before the database read, so a failed read still leaves the flag false and
    // wandport 0.
    PEACHTREE_SIMPLE = false;
    shell::Globals& g = shell::globals();
    int wandport = 0;
    try {
        platform::Database db(g.mainDbPath);
        // Only the first Settings row is read, and a null column counts as 0. With no row at all,
        // g.excelVersion keeps whatever value it already had.
        if (auto row = db.queryFirst("SELECT wandport, warehouseID FROM Settings")) {
            const platform::Value& type = (*row)["wandport"];
            wandport = type.isNull() ? 0 : type.toInt32();
            g.excelVersion = (*row)["warehouseID"].isNull() ? 0 : (*row)["warehouseID"].toInt32();
        }
    } catch (const platform::Error& e) {
        // After the error box, loading carries on with wandport 0, so the screen still opens in
        // the mode screenMode gives for 0.
        platform::showErrorMessage(e);
    }
    ImportPath = shell::importFolder(g.dataPath);
    // The chosen mode is stored on the form, and its import type is written to shell globals.
    mode_ = screenMode(wandport, profile_);
    PEACHTREE_SIMPLE = mode_.peachtreeSimple;
    g.importType = mode_.importType;
    prepare(screenSetup(mode_, profile_));
}

void ImportUST::prepare(const ScreenSetup& setup)
{
    Combo1->clear();
    for (const auto& e : setup.entries)
        Combo1->addItem(QString::fromStdString(e));
    Combo1->setCurrentIndex(setup.selected);
    if (!setup.label6Caption.empty())
        Label6->setText(QString::fromStdString(setup.label6Caption));
    Label6->setVisible(setup.showLabel6);
    // The date box is shown only when the setup asks for it, prefilled with today's date formatted
    // by dates::mdyyyy.
    if (setup.showDate) {
        Text2->setText(QString::fromStdString(platform::dates::mdyyyy(platform::today())));
        Text2->setVisible(true);
    }
    if (!setup.caption.empty())
        setWindowTitle(QString::fromStdString(setup.caption));
    Frame2->setVisible(setup.showFrame2);
    if (!setup.processCaption.empty())
        Command_Inv->setText(QString::fromStdString(setup.processCaption));
    focusDate_ = setup.focusDate;

    // For import type 6, the sheet names come from the first line of import.inf. A missing, empty
    // or unreadable file passes nullopt to tessupSheets. This runs before the binding below, which
    // may use importSalesSource.
    if (mode_.importType == 6) {
        std::optional<std::string> firstLine;
        if (auto inf = platform::findFile(shell::globals().dataPath, "import.inf")) {
            // One that cannot be read (something other than a regular file
            // at its name, say) is said, and the sheets are the usual ones.
            try {
                const auto lines = platform::readLines(*inf);
                if (!lines.empty())
                    firstLine = lines.front();
            } catch (const platform::Error& e) {
                platform::showErrorMessage(e);
            }
        }
        const TessupSheets sheets = tessupSheets(firstLine);
        importSalesSource = sheets.sales;
        importInvSource = sheets.inventory;
    }
    // With no workbook there is no grid, and Process Data stays enabled.
    if (setup.workbook.empty())
        return;
    // A missing workbook leaves the grid hidden and Process Data off for this opening.
    if (!platform::findFile(shell::globals().dataPath, setup.workbook)) {
        platform::messages().show(workbookNotFoundText(setup.workbook, shell::globals().dataPath), "File not found");
        Command_Inv->setEnabled(false);
        return;
    }
    // An empty setup sheet falls back to the sales source. For type 6 that is the sheet just read
    // from import.inf; otherwise it is the member's initial "'msa sales'$".
    const std::string sheet = setup.sheet.empty() ? sheetName(importSalesSource) : setup.sheet;
    if (!bindGrid(setup.workbook, sheet, setup.gridColumns))
        Command_Inv->setEnabled(false);
}

bool ImportUST::bindGrid(const std::string& workbook, const std::string& sheet, std::vector<int> columns)
{
    // This is the Settings warehouseID that formLoad stored in globals. It is used both for
    // binding and for wording the failure box.
    const int excelVersion = shell::globals().excelVersion;
    try {
        WorkbookView view = bindWorkbook(shell::globals().dataPath, workbook, sheet, excelVersion, std::move(columns));
        // The model is parented to the grid so it dies with it. The previous model is deleted,
        // later through deleteLater, only when the grid owned it.
        auto* model = new platform::ui::SheetModel(std::move(view.rows), DBGrid1);
        QAbstractItemModel* old = DBGrid1->model();
        DBGrid1->setModel(model);
        if (old && old->parent() == DBGrid1)
            old->deleteLater();
        // An empty shownColumns shows every column; otherwise only the listed indexes show. For
        // example, shownColumns {0,2} over four columns hides columns 1 and 3.
        for (int c = 0; c < model->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, !view.shownColumns.empty() &&
                                            std::find(view.shownColumns.begin(), view.shownColumns.end(), c) ==
                                                view.shownColumns.end());
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBGrid1->setVisible(true);
        return true;
    } catch (const platform::Error& e) {
        // The box's title and text come from the error, the workbook and the version; the caller
        // decides whether to turn Process Data off.
        const BindingBox box = bindingFailureBox(e, workbook, excelVersion);
        platform::messages().show(box.text, box.title);
        return false;
    }
}

void ImportUST::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set after the base showEvent, when the box is visible, and on every showing of the
    // dialog.
    if (focusDate_)
        Text2->setFocus();
}

void ImportUST::Command_Inv_Click()
{
    // Print goes off at the start of each click; ScreenPort::log turns it back on with the run's
    // first log line.
    Command1->setEnabled(false);
    // When a derived screen handles the click, none of the dispatch below runs.
    if (runOwnRoutine())
        return;
    const ImportAction action =
        dispatchImport({mode_, Combo1->currentIndex(), Combo1->currentText().toStdString()});
    switch (action) {
    case ImportAction::SalesRun: {
        const std::string entry = Combo1->currentText().toStdString();
        // The flag is stored on the form: true whenever the list's current text is non-empty.
        singleFileImport = !entry.empty();
        runSales(builtInSalesSource(mode_.importType, singleFileImport, entry, mode_.peachtreeSimple,
                                    profile_.clientPeachtreeSales)
                     .value());
        return;
    }
    case ImportAction::VerifyHalvern:
        runSales(halvernSource());
        return;
    case ImportAction::VerifyVantry:
        runSales(vantrySource());
        return;
    case ImportAction::Inventory:
        runOnHand(qvinvLayout());
        return;
    case ImportAction::InventoryCorlin:
        runOnHand(corlinLayout());
        return;
    case ImportAction::InventoryPeach:
    case ImportAction::InventoryPeachWendle:
        // Both Peachtree actions share one layout builder; the flag is true only for the Wendle
        // variant.
        runOnHand(peachtreeOnHandLayout(action == ImportAction::InventoryPeachWendle));
        return;
    case ImportAction::VerifyOstrandInventory:
        runOnHand(ostrandOnHandLayout(profile_.ostrandLastThree));
        return;
    case ImportAction::InventoryTessup: {
        // The stock sheet takes the grid's place before the question; a
        // missing workbook is the run's own message.
        OnHandLayout layout = tessupOnHandLayout(sheetName(importInvSource));
        // With the workbook present, the stock sheet is bound first, and a failed binding (its box
        // already shown) skips the run. With it missing, the run goes ahead so its own message
        // appears. Either way Process Data ends up off.
        const StockRules& rules = *layout.rules;
        if (!platform::findFile(shell::globals().dataPath, rules.workbook) ||
            bindGrid(rules.workbook, rules.sheet, {}))
            runOnHand(std::move(layout), true);
        // Another stock run needs the screen opened again.
        Command_Inv->setEnabled(false);
        return;
    }
    case ImportAction::VerifyOstrand:
        // This action checks the date but asks no confirmation; the Tessup action below checks it
        // and then asks.
        if (!platform::dates::isDate(Text2->text().toStdString())) {
            platform::messages().show("Invalid Week Ending Date", "INVALID ENTRY");
            return;
        }
        runSales(ostrandSalesSource(profile_.ostrandLastThree));
        return;
    case ImportAction::Tessup: {
        const std::string date = Text2->text().toStdString();
        if (!platform::dates::isDate(date)) {
            platform::messages().show("An invalid date was entered.", "Invalid Date");
            return;
        }
        if (!platform::messages().askYesNo("Processing data to be stored under date: " + date + " OK to proceed ?",
                                           "Import Sales Data"))
            return;
        // Passing true sends the run's status to Label8 in Frame4 instead of the status frame.
        runSales(tessupSalesSource(sheetName(importSalesSource)), true);
        return;
    }
    }
}

void ImportUST::runSales(SalesSource source, bool progress)
{
    // The status frame is shown only for runs without progress; progress runs use Frame4, which
    // the port shows on the first status.
    Frame1->setVisible(!progress);
    Command_Inv->setEnabled(false);
    // With null arguments the port uses Label3 and has no frame of its own to reveal.
    ScreenPort port(*this, progress ? Label8 : nullptr, progress ? Frame4 : nullptr);
    // The date goes in as typed; only the Ostrand and Tessup actions checked it before this point.
    SalesRunRequest request{shell::globals().mainDbPath, ImportPath, std::move(source), Text2->text().toStdString(),
                            shell::globals().dataPath};
    const SalesRunResult result = runSalesImport(request, port);
    // The log closes when the run posted or logged nothing below its heading; otherwise it stays
    // open until Reset.
    port.finishLog(result.outcome == RunOutcome::Posted);
    // Only a posted run turns Process Data back on and empties Label6.
    if (result.outcome == RunOutcome::Posted) {
        Command_Inv->setEnabled(true);
        Label6->setText("");
    }
    // After a refused or cancelled run the status frame stays up, as does the
    // record it stopped at; Process Data stays off until the screen reopens.
    if (result.outcome == RunOutcome::Posted || result.outcome == RunOutcome::Failed)
        Frame1->setVisible(false);
    // The progress frame is hidden after every outcome.
    Frame4->setVisible(false);
}

void ImportUST::runOnHand(OnHandLayout layout, bool progress)
{
    Command_Inv->setEnabled(false);
    ScreenPort port(*this, progress ? Label8 : nullptr, progress ? Frame4 : nullptr);
    // On-hand runs report only whether they posted; they never show or hide the status frame
    // Frame1.
    const OnHandResult result =
        runOnHandImport({shell::globals().mainDbPath, ImportPath, std::move(layout), shell::globals().dataPath}, port);
    port.finishLog(result.posted);
    if (result.posted)
        Command_Inv->setEnabled(true);
    Frame4->setVisible(false);
}

void ImportUST::Command_Track_Click() { accept(); }

void ImportUST::Command1_Click() { printLog(*this, *Text1); }

void ImportUST::Command2_Click()
{
    // Reset hides the log frame and turns Print off. The text stays until the next run's startLog
    // or clearLog empties it.
    Command1->setEnabled(false);
    Frame3->setVisible(false);
}

// The purge screen opens modal over this one.
void ImportUST::mnuPurge_Click() { openPurge(*this); }

}  // namespace importengine::ui
