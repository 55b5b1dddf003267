/*
 * Builds the parts the stock adjustment screens share: the AdjustmentScreen frame, the item-detail
 * labels and the Reports menu. The frame has its menus, disabled date and reference boxes, the
 * units or cases choice, buttons and grid. The constructor lays out the widgets, then opens the
 * main database and hands it to addAdjustmentReports. Its actions keep that database by reference,
 * so db_ must outlive the menu. units() reads the radio buttons when a screen processes its grid.
 */
#include "stock/ui/adjustment_form_parts.h"

#include "platform/display_format.h"
#include "platform/report.h"
#include "platform/ui/report_renderer.h"
#include "shell/globals.h"
#include "shell/format_routines.h"
#include "shell/ui/form_parts.h"
#include "stock/stock_reports.h"
#include "platform/ui/qt_text.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock::ui {

namespace {

using shell::ui::namedAction;

// One Reports menu entry: object name, caption with its & shortcut, report file, and the sort text
// set as sort field 0.
struct ReportEntry {
    const char* name;
    const char* caption;
    const char* file;
    const char* sort;  // sort field 0, or nullptr
};

// Order matters: the first four entries are always added, the last two only when the screen asks
// for all reports.
const ReportEntry kEntries[] = {
    {"mnuRptReceiving", "&Print Receiving Report", kReceivingReport, nullptr},
    {"mnuRptWorksheet", "Inventory &Worksheet", kInventoryWorksheet, nullptr},
    {"mnuRptSort", "Inventory On Hand by &Sort Number", kOnHandReport, "+{inventory.sequence}"},
    {"mnuRptItem", "Inventory On Hand by &Item Number", kOnHandReport, "+{inventory.item_number}"},
    {"mnuRptDesc", "Inventory On Hand by &Description", kOnHandReport, "+{inventory.description}"},
    {"mnuRptAlt", "Inventory On Hand by &ALT Item Number", kOnHandReport, "+{inventory.item_message}"},
};

// The date and reference are shown as the options screen gave them and are disabled, so they
// cannot be edited here.
QLineEdit* shownText(QWidget* parent, const char* name, const std::string& text)
{
    QLineEdit* box = shell::ui::namedLineEdit(parent, name);
    box->setText(QString::fromStdString(text));
    box->setEnabled(false);
    return box;
}

QMenu* namedMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

using platform::ui::q;

}  // namespace

AdjustmentScreen::AdjustmentScreen(const AdjustmentOptions& options, const Captions& captions, QWidget* parent)
    : ButtonOnlyDialog(parent), options_(options)
{
    setObjectName(captions.form);
    setWindowTitle(captions.title);
    auto* bar = new QMenuBar(this);
    mnuFileMain = namedAction(namedMenu(bar, "mnuFile", "&File"), "mnuFileMain", "&Main Menu");
    mnuOptZero = namedAction(namedMenu(bar, "mnuOptions", "&Options"), "mnuOptZero", captions.zero);
    txtDateRec = shownText(this, "txtDateRec", options.dateReceived);
    txtReference = shownText(this, "txtReference", options.reference);
    auto* units = new QGroupBox("Enter Quantities As:", this);
    units->setObjectName("Frame1");
    Option1 = new QRadioButton("Units", units);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("Cases", units);
    Option2->setObjectName("Option2");
    // Units is the starting choice; units() reads only Option1, so anything but Units checked
    // means Cases.
    Option1->setChecked(true);
    auto* unitRow = new QHBoxLayout(units);
    unitRow->addWidget(Option1);
    unitRow->addWidget(Option2);
    Command1 = shell::ui::namedButton(this, "Command1", captions.process);
    Command2 = shell::ui::namedButton(this, "Command2", captions.leave);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");

    auto* top = new QHBoxLayout;
    top->addWidget(shell::ui::namedLabel(this, "Label1", "Date Received"));
    top->addWidget(txtDateRec);
    top->addWidget(shell::ui::namedLabel(this, "Label2", "PO# or other Reference Number"));
    top->addWidget(txtReference);
    top->addWidget(units);
    top->addWidget(Command1);
    top->addWidget(Command2);
    body_ = new QHBoxLayout;
    // Stretch 1 gives the grid the row's spare width; screens add their own widgets beside it
    // through body().
    body_->addWidget(DBGrid1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(top);
    // The body row takes the dialog's spare height below the top strip.
    layout->addLayout(body_, 1);

    // Opened after the widgets and before the menu, because the report actions keep a reference to
    // this database.
    db_.emplace(shell::globals().mainDbPath);
    mnuReports = addAdjustmentReports(bar, this, *db_, captions.allReports);
}

AdjustmentScreen::~AdjustmentScreen() = default;

QtyUnits AdjustmentScreen::units() const { return Option1->isChecked() ? QtyUnits::Units : QtyUnits::Cases; }

void showItemDetails(const StockItem& item, QLabel* description, QLabel* size, QLabel* retail, QLabel* promotion)
{
    description->setText(q(shell::NullToSpace(item.description)));
    size->setText(q(shell::NullToSpace(item.size)));
    retail->setText("Retail: " +
                    QString::fromStdString(platform::formatValue(item.retail, platform::DisplayFormat::Currency)));
    promotion->setText("Promotion: " + q(item.promotion));
    // Shown only when the promotion code is numeric and above 0; a code of 0, an empty code or
    // text leaves the line hidden.
    promotion->setVisible(item.promoCode.isNumeric() && item.promoCode.toDouble() > 0);
}

QMenu* addAdjustmentReports(QMenuBar* bar, QWidget* screen, platform::Database& db,
                                          bool byDescriptionAndAlt)
{
    QMenu* menu = namedMenu(bar, "mnuReports", "&Reports");
    // Four entries give receiving, worksheet and on hand by sort and by item number; true adds the
    // description and ALT orders.
    const std::size_t count = byDescriptionAndAlt ? std::size(kEntries) : 4;
    for (std::size_t i = 0; i < count; ++i) {
        const ReportEntry& e = kEntries[i];
        QAction* action = namedAction(menu, e.name, e.caption);
        // The entry is copied into the lambda, while db is held by reference; screen is the
        // context, so the connection ends when the screen goes.
        QObject::connect(action, &QAction::triggered, screen, [screen, &db, e] {
            platform::ReportRequest request;
            // The report file is resolved against the data folder when the entry is clicked, not
            // when the menu is built.
            request.reportFile = (shell::globals().dataPath / e.file).string();
            request.windowTitle = "Inventory Control Reports";
            // Only the on-hand entries set a sort; the others keep the order their definition
            // gives.
            if (e.sort)
                request.setSortField(0, e.sort);
            platform::ui::runReportOrShowError(request, db, screen);
        });
    }
    return menu;
}

}  // namespace stock::ui
