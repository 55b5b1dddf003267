/*
 * Builds the item master's small dialogs. AltDesc binds a label and an edit box to the one row of
 * the alternate-description query for an item, and stores the edit through that binder when OK is
 * pressed. msaCatLookup fills a list from the category list read under the data path, and turns
 * the line picked into msaCode. ClassGrid serves both PriceClass and SalesCat: it takes table,
 * field names and captions from a fixed text set chosen by kind, shows the table in a grid that
 * can neither add nor delete rows, and stores the pending row in done before the window closes.
 */
#include "items/ui/item_dialogs.h"

#include "items/item_lookups.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/ui/binder.h"
#include "platform/ui/grid_headings.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace items::ui {

using platform::Value;

// ---- AltDesc -------------------------------------------------------------------

AltDesc::AltDesc(std::int32_t item, QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("AltDesc");
    shell::ui::makeFixedDialog(*this, "Alternate Description", false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(shell::ui::namedLabel(this, "Label1", "Enter an alternate description for:"), 0, 0);
    lblDesc = shell::ui::namedLabel(this, "lblDesc", QString());
    layout->addWidget(lblDesc, 0, 1);
    Text1 = shell::ui::namedLineEdit(this, "Text1", 28);
    layout->addWidget(Text1, 1, 0, 1, 2);
    cmdOK = shell::ui::namedButton(this, "cmdOK", "OK");
    cmdOK->setDefault(true);
    layout->addWidget(cmdOK, 2, 1, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, &AltDesc::ok);

    // The database opens before the binder's query runs against it. db_ is declared ahead of
    // data_, so data_ is destroyed first.
    db_.emplace(shell::globals().mainDbPath);
    data_ = std::make_unique<platform::ui::Binder>();
    // The item number is the query's one parameter, and the options name Inventory as the table
    // the binder updates.
    data_->setQuery(*db_, altDescriptionSql(), {Value(item)}, platform::QueryOptions().updating("Inventory"));
    data_->bind(lblDesc, "Description");
    data_->bind(Text1, "AltDesc", {platform::DisplayFormat::Text, false, "Alternate Description"});
    data_->guardClose(this);
}

AltDesc::~AltDesc() = default;

void AltDesc::ok()
{
    // A false return means the binder could not store the edit. The dialog then stays open so the
    // entry can be corrected.
    if (!shell::ui::storeOnClose(*data_))
        return;
    accept();
}

// ---- msaCatLookup --------------------------------------------------------------

msaCatLookup::msaCatLookup(QWidget* parent) : QDialog(parent)
{
    setObjectName("msaCatLookup");
    shell::ui::makeFixedDialog(*this, "MSA Category Code Lookup", false);

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    const auto buttons = shell::ui::addOkCancel(*this, layout, "cmdOK", "OK", "cmdCancel", "Cancel");
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    connect(cmdOK, &QPushButton::clicked, this, &msaCatLookup::ok);
    // A double-click on a line does the same as OK.
    connect(List1, &QListWidget::itemDoubleClicked, this, &msaCatLookup::ok);

    const auto& dataPath = shell::globals().dataPath;
    // readCategoryList runs before the loop adds anything, so a throw leaves the list empty.
    try {
        for (const std::string& entry : readCategoryList(dataPath))
            List1->addItem(QString::fromStdString(entry));
    } catch (const platform::Error& e) {
        // Error number 53 gets the message naming the list under the data path; any other error
        // gets the general error box.
        if (e.number() == 53)
            platform::messages().show(categoryListMissing(dataPath));
        else
            platform::showErrorMessage(e);
    }
    // With an empty list, OK stays disabled and only Cancel or the window's close leave.
    cmdOK->setEnabled(List1->count() > 0);
}

void msaCatLookup::ok()
{
    // Only a current line that is also selected yields a code. Otherwise msaCode is left as it
    // was, empty in a new dialog.
    if (QListWidgetItem* item = List1->currentItem(); item && item->isSelected())
        msaCode = categoryCode(item->text().toStdString());
    accept();
}

// ---- PriceClass, SalesCat ------------------------------------------------------

namespace {

// The texts that differ between the two grids: object name, window caption, table, key and
// description fields, and the heading of the key column.
struct GridTexts {
    const char* name;
    const char* caption;
    const char* table;
    const char* keyField;
    const char* descField;
    const char* keyLabel;
};

const GridTexts& textsOf(ClassGrid::Kind kind)
{
    static const GridTexts classes{"PriceClass", "Item Classes", "Price_Classes", "Price_Class", "Class_Desc",
                                   "Item Class"};
    static const GridTexts categories{"SalesCat", "Sales Categories", "Sales_Categories", "Sales_Category",
                                      "Category_Desc", "Category"};
    // Any kind other than ItemClasses gets the category texts.
    return kind == ClassGrid::Kind::ItemClasses ? classes : categories;
}

}  // namespace

ClassGrid::ClassGrid(Kind kind, QWidget* parent) : ButtonOnlyDialog(parent)
{
    const GridTexts& t = textsOf(kind);
    setObjectName(t.name);
    shell::ui::makeFixedDialog(*this, t.caption, false);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    cmdOK = shell::ui::namedButton(this, "cmdOK", "&OK");
    auto* layout = new QGridLayout(this);
    QLabel* keyHeading = shell::ui::namedLabel(this, "Label1", t.keyLabel);
    QLabel* descriptionHeading = shell::ui::namedLabel(this, "Label2", "Description");
    // Row 0 is left free for the headings widget added below.
    layout->addWidget(DBGrid1, 1, 0, 1, 2);
    layout->addWidget(cmdOK, 2, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);

    db_.emplace(shell::globals().mainDbPath);
    model_.setColumns({
        {t.keyLabel, t.keyField, platform::DisplayFormat::Text, false, false, 8},
        {"Description", t.descField, platform::DisplayFormat::Text, false, false, 40},
    });
    // In the table's own order: the item master maps list position p to
    // class p.
    model_.setTable(*db_, t.table);
    // Only editing in place remains; no row can be added or deleted.
    model_.setAllowAddNew(false);
    model_.setAllowDelete(false);
    model_.attach(DBGrid1);
    // The built-in header is replaced by the two labels, which the GridHeadings widget keeps over
    // their columns.
    DBGrid1->horizontalHeader()->hide();
    // The headings stand over their columns; the description takes the rest.
    layout->addWidget(new platform::ui::GridHeadings(DBGrid1, {keyHeading, descriptionHeading}, 1, this), 0, 0, 1, 2);
    resize(420, 360);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

ClassGrid::~ClassGrid() = default;

void ClassGrid::done(int result)
{
    // accept, reject and closing the window all reach this point, so the pending row is written
    // before QDialog::done ends the dialog with result.
    model_.storePendingRow();
    QDialog::done(result);
}

}  // namespace items::ui
