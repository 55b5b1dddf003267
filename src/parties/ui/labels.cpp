/*
 * Builds the label printing screen. A binder over the report catalogue table shows the description
 * of the Customer Labels row, and a hidden range form supplies the single customer. Option 1
 * chooses all customers and Option 2 one customer; choosing Option 2 opens the customer picker at
 * once. Printing reads the catalogue's file name and the range form's From customer, lets
 * labelPrint return a request or a refusal, and runs the report. Closing goes through the binder,
 * so an edited description is stored or the close does not happen.
 */
#include "parties/ui/labels.h"

#include "parties/customer_labels.h"
#include "parties/ui/frm_data_sel.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "platform/ui/binder.h"
#include "platform/ui/report_renderer.h"
#include "schema/customer_tables.h"
#include "shell/globals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace parties::ui {

Labels::Labels(QWidget* parent) : QDialog(parent)
{
    setObjectName("Labels");
    setWindowTitle("Label Printing");
    db_ = std::make_unique<platform::Database>(shell::globals().mainDbPath);
    data_ = std::make_unique<platform::ui::Binder>(this);
    data_->setObjectName("Data1");
    // Created once with this screen as parent and never shown here, so the last customer picked
    // stays for later prints.
    ranges_ = new frmDataSel(this);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuSetup = file->addAction("Printer &Setup");
    mnuSetup->setObjectName("mnuSetup");
    mnuSetup->setShortcut(QKeySequence("Ctrl+S"));
    mnuPrint = file->addAction("&Print");
    mnuPrint->setObjectName("mnuPrint");
    mnuPrint->setShortcut(QKeySequence("Ctrl+P"));
    mnuExit = file->addAction("E&xit");
    mnuExit->setObjectName("mnuExit");
    mnuExit->setShortcut(QKeySequence("Ctrl+X"));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(new QLabel("Report Description", this));
    txtDesc = new QPlainTextEdit(this);
    txtDesc->setObjectName("txtDesc");
    layout->addWidget(txtDesc);

    auto* frame = new QGroupBox(this);
    auto* options = new QVBoxLayout(frame);
    Option1 = new QRadioButton("Labels for All Customers", frame);
    Option2 = new QRadioButton("Label for a Single Customer", frame);
    Option3 = new QRadioButton("Option3", frame);
    Option4 = new QRadioButton("Option4", frame);
    const char* names[] = {"Option1", "Option2", "Option3", "Option4"};
    int i = 0;
    for (QRadioButton* o : {Option1, Option2, Option3, Option4}) {
        o->setObjectName(names[i++]);
        options->addWidget(o);
    }
    // Options 3 and 4 keep their object names as captions and are never enabled.
    Option3->setEnabled(false);
    Option4->setEnabled(false);
    Option1->setChecked(true);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    cmdSelect = shell::ui::namedButton(this, "cmdSelect", "Select Customer");
    // Select Customer is enabled only once the single-customer option is chosen.
    cmdSelect->setEnabled(false);
    cmdPrint = shell::ui::namedButton(this, "cmdPrint", "Print Label(s)");
    cmdPrint->setDefault(true);
    cmdCancel = shell::ui::namedButton(this, "cmdCancel", "Cancel");
    for (QPushButton* b : {cmdSelect, cmdPrint, cmdCancel})
        buttons->addWidget(b);

    // Both option handlers search for the catalogue row again after their other steps.
    connect(Option1, &QRadioButton::clicked, this, [this] {
        cmdSelect->setEnabled(false);
        positionOnLabels();
    });
    connect(Option2, &QRadioButton::clicked, this, [this] {
        cmdSelect->setEnabled(true);
        selectCustomer();
        positionOnLabels();
    });
    connect(cmdSelect, &QPushButton::clicked, this, &Labels::selectCustomer);
    connect(cmdPrint, &QPushButton::clicked, this, &Labels::printLabels);
    connect(mnuPrint, &QAction::triggered, this, &Labels::printLabels);
    connect(cmdCancel, &QPushButton::clicked, this, &Labels::reject);
    connect(mnuExit, &QAction::triggered, this, &Labels::reject);

    data_->bind(txtDesc, "Description");
    // guardClose ties the binder to this dialog's closing; reject also asks storeOnClose before
    // the dialog closes.
    data_->guardClose(this);
    data_->setTable(*db_, schema::kReport);
    // This runs after setTable. If no row matches, printLabels passes a null file name to
    // labelPrint.
    positionOnLabels();
}

Labels::~Labels() = default;

void Labels::positionOnLabels()
{
    data_->findFirst(platform::Criteria("Report_Title", platform::CompareOp::Eq, schema::kCustomerLabelsTitle));
}

void Labels::selectCustomer()
{
    Option2->setChecked(true);
    cmdSelect->setEnabled(true);
    // Only the From customer box is read when printing, whatever the picker writes into the To
    // box.
    ranges_->lookup(SelectionRange::Customer);
}

void Labels::printLabels()
{
    // Without the catalogue row there is no report file to name.
    const platform::Value file =
        data_->hasCurrent() && !data_->noMatch() ? data_->field("file_name") : platform::Value::null();
    // The From customer text is passed whatever option is chosen; labelPrint gets the choice
    // alongside it.
    const LabelPrint print = labelPrint(file, Option2->isChecked() ? LabelChoice::SingleCustomer : LabelChoice::AllCustomers,
                                        ranges_->txtFromCust->text().toStdString(), shell::globals().dataPath);
    if (print.refusal) {
        platform::messages().show(*print.refusal);
        return;
    }
    // Errors from running the report are handled by the renderer call against this dialog, not
    // returned here.
    platform::ui::runReportOrShowError(*print.request, *db_, this);
}

void Labels::reject()
{
    // If the binder cannot store the description, the dialog stays open.
    if (!shell::ui::storeOnClose(*data_))
        return;
    QDialog::reject();
}

}  // namespace parties::ui
