/*
 * Builds the purchase order creation screen: the list shows the .xls files in the data folder, and
 * each command rereads the selected file into rows_ through openWorkbook before acting. View fills
 * a read-only grid with eight fields of each row in fixed columns. Verify checks the rows against
 * the main database, held in retDb, shows the resulting text beside a legend, and enables Print
 * and the add controls only when its count is above zero. Add items works on retDb with the
 * starting number in Text2. Create PO hands the rows to the order given to the constructor, and
 * Exit drops retDb and closes.
 */
#include "orders/ui/ssheet.h"

#include "orders/order_entry.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/text_printer.h"
#include "platform/ui/qt_text.h"
#include "shell/globals.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orders::ui {

namespace {

using platform::ui::q;

}  // namespace

ssheet::ssheet(OrderEntry* order, QWidget* parent) : ButtonOnlyDialog(parent), order_(order)
{
    setObjectName("ssheet");
    shell::ui::makeFixedDialog(*this, "Tulmer Purchase Order Creation", false);

    File1 = new QListWidget(this);
    File1->setObjectName("File1");
    const QDir folder(QString::fromStdString(shell::globals().dataPath.string()));
    // Only files, matching *.xls and sorted by name, are listed.
    File1->addItems(folder.entryList({"*.xls"}, QDir::Files, QDir::Name));

    Command1 = shell::ui::namedButton(this, "Command1", "Create PO");
    Command3 = shell::ui::namedButton(this, "Command3", "View PO Data");
    Command4 = shell::ui::namedButton(this, "Command4", "Verify PO Data");
    Command2 = shell::ui::namedButton(this, "Command2", "Exit");
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName("DBGrid1");
    // The grid is read-only and stays hidden until View fills it.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->hide();
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto* legend = new QVBoxLayout(Frame2);
    legend->addWidget(shell::ui::namedLabel(Frame2, "Label2", "*__   UPC Not Found"));
    legend->addWidget(shell::ui::namedLabel(Frame2, "Label3", "_*_   Vendor Item Not Found"));
    legend->addWidget(shell::ui::namedLabel(Frame2, "Label4", "__*   Vendor Xref Number Not Found"));
    Command6 = shell::ui::namedButton(Frame2, "Command6", "Print");
    // Print stays disabled until Verify reports a count above zero.
    Command6->setEnabled(false);
    legend->addWidget(Command6);

    Command5 = shell::ui::namedButton(this, "Command5", "Add items to inventory");
    Label5 = shell::ui::namedLabel(this, "Label5", "Starting Item:");
    Text2 = shell::ui::namedLineEdit(this, "Text2", 8);
    // The starting item number defaults to 10000000 until the clerk changes it.
    Text2->setText("10000000");
    // The add controls start hidden; only Verify shows Command5.
    showAddControls(false);
    Command5->hide();

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(File1);
    for (QPushButton* b : {Command1, Command3, Command4, Command2})
        left->addWidget(b);
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(DBGrid1);
    right->addWidget(Text1);
    right->addWidget(Frame2);
    auto* add = new QHBoxLayout;
    add->addWidget(Command5);
    add->addWidget(Label5);
    add->addWidget(Text2);
    right->addLayout(add);
    layout->addLayout(right, 1);

    connect(Command1, &QPushButton::clicked, this, &ssheet::createPo);
    connect(Command3, &QPushButton::clicked, this, &ssheet::viewPoData);
    connect(Command4, &QPushButton::clicked, this, &ssheet::verifyPoData);
    connect(Command5, &QPushButton::clicked, this, &ssheet::addItems);
    connect(Command6, &QPushButton::clicked, this, &ssheet::printList);
    connect(Command2, &QPushButton::clicked, this, [this] {
        // Dropping retDb closes the main database before the dialog closes.
        retDb.reset();
        accept();
    });
}

ssheet::~ssheet() = default;

bool ssheet::openWorkbook()
{
    const QListWidgetItem* selected = File1->currentItem();
    if (!selected)
        return false;
    // The workbook path is the data folder joined with the selected file name.
    workbook_ = shell::globals().dataPath / selected->text().toStdString();
    try {
        rows_ = readPoSheet(workbook_);
    } catch (const platform::Error& e) {
        // A failed read clears rows_, so no rows from an earlier workbook stay behind.
        rows_.clear();
        platform::showErrorMessage(e);
        return false;
    }
    return true;
}

void ssheet::showAddControls(bool shown)
{
    Label5->setVisible(shown);
    Text2->setVisible(shown);
    Command5->setEnabled(shown);
    Command6->setEnabled(shown);
}

void ssheet::viewPoData()
{
    if (!openWorkbook())
        return;
    DBGrid1->clear();
    // There are twelve headed columns, F1 to F12; each row fills columns 0, 1, 3, 5, 6, 9, 10 and
    // 11, leaving 2, 4, 7 and 8 empty.
    DBGrid1->setColumnCount(12);
    QStringList headings;
    for (int c = 1; c <= 12; ++c)
        headings << QString("F%1").arg(c);
    DBGrid1->setHorizontalHeaderLabels(headings);
    DBGrid1->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const PoRow& row = rows_[static_cast<std::size_t>(r)];
        const std::pair<int, const std::string*> cells[] = {{0, &row.vendorItem}, {1, &row.description},
                                                           {3, &row.pack},        {5, &row.price},
                                                           {6, &row.cost},        {9, &row.ordered},
                                                           {10, &row.quantity},   {11, &row.upc}};
        for (const auto& [column, text] : cells)
            DBGrid1->setItem(r, column, new QTableWidgetItem(q(*text)));
    }
    // Viewing replaces any verify output: the grid shows, while the text, legend and add controls
    // are hidden.
    DBGrid1->show();
    Text1->hide();
    Frame2->hide();
    Command5->hide();
    showAddControls(false);
    platform::messages().show(poCountMessage(rows_.size()));
}

void ssheet::verifyPoData()
{
    // The add controls are hidden before the selection is checked, so Verify with no file selected
    // still hides them.
    Command5->setEnabled(false);
    Label5->hide();
    Text2->hide();
    if (!File1->currentItem())
        return;
    Text1->clear();
    try {
        // The main database is opened on first use and kept open for later Verify and Add runs.
        if (!retDb)
            retDb.emplace(shell::globals().mainDbPath);
        if (!openWorkbook())
            return;
        DBGrid1->hide();
        Text1->show();
        Command5->show();
        Frame2->show();
        const PoVerify v = verifyPoRows(*retDb, rows_);
        Text1->setPlainText(q(v.text));
        // Adding and printing are offered only when Verify counted something.
        showAddControls(v.count > 0);
        platform::messages().show(poVerifyMessage(v.count));
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
}

void ssheet::addItems()
{
    // Without the database that Verify opens, there is nothing to add to, so nothing happens.
    if (!retDb)
        return;
    try {
        const PoAddResult r = addPoItems(*retDb, rows_, Text2->text().toStdString(),
                                         [](const platform::MessageRequest& m) { platform::messages().show(m); });
        // After a refusal, focus returns to the starting item field for another try.
        if (r.refusal) {
            platform::messages().show(*r.refusal);
            Text2->setFocus();
            return;
        }
        platform::messages().show(poAddedMessage(r.added));
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
}

void ssheet::printList()
{
    // Prints exactly what Verify left in Text1, under a fixed title.
    platform::textPrinter().printText("Purchase Order Items Not Found", Text1->toPlainText().toStdString());
}

void ssheet::createPo()
{
    if (!File1->currentItem())
        return;
    // Without an order, or when its currentOrder is 0, a message is shown and the screen stays
    // open.
    if (!order_ || order_->currentOrder == 0) {
        platform::messages().show(platform::MessageRequest{"Start or recall an order on the order entry screen first.", "Create PO"});
        return;
    }
    try {
        if (!openWorkbook())
            return;
        // When createPoLines returns false, the screen stays open.
        if (!createPoLines(*order_, rows_, workbook_))
            return;
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    // The screen is accepted only after the lines were created.
    accept();
}

}  // namespace orders::ui
