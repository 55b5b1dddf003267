/*
 * Builds the MSA reporting grid over Inventory. The filter boxes, the class and category
 * selections and the checked sort button make the criteria and the order that refreshData reopens
 * the table with. The Promotion column is not an Inventory field but a lookup of the first
 * Inventory_Promotion row for the item number. checkMulticatGridCell may replace a typed value,
 * and each stored cell writes its row at once. The bulk frame sets the project, the MSA code or
 * the items per unit on every selected item, after checkBulkUpdate passes and the user confirms.
 */
#include "items/ui/q_inv_maint_msa.h"

#include "platform/error_message.h"
#include "platform/messages.h"
#include "items/ui/add_screen_parts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace items::ui {

using platform::Value;

Q_InvMaintMSA::Q_InvMaintMSA(QWidget* parent)
    : QuickGridFrame("Q_InvMaintMSA", "Quick Inventory Maintenance - MSA Reporting Fields", parent)
{
    // All four sort buttons call refreshData, which reads the checked button through sort(). The
    // filter boxes therefore apply again with each new order.
    optAlpha = addSort("optAlpha", "Alphabetic", [this] { refreshData(); });
    optNumber = addSort("optNumber", "by Sort Number", [this] { refreshData(); });
    Option1 = addSort("Option1", "Project ID", [this] { refreshData(); });
    Option2 = addSort("Option2", "MSA Cat Code", [this] { refreshData(); });

    auto* filter = new QGroupBox(this);
    auto* f = new QGridLayout(filter);
    Text1 = shell::ui::namedLineEdit(filter, "Text1", 30);
    Text4 = shell::ui::namedLineEdit(filter, "Text4", 2);
    Text5 = shell::ui::namedLineEdit(filter, "Text5", 6);
    Command1 = shell::ui::namedButton(filter, "Command1", "Refresh");
    f->addWidget(new QLabel("Description = "), 0, 0);
    f->addWidget(Text1, 0, 1);
    f->addWidget(new QLabel("Project ID  = "), 1, 0);
    f->addWidget(Text4, 1, 1);
    f->addWidget(new QLabel("MSA Cat Code = "), 2, 0);
    f->addWidget(Text5, 2, 1);
    f->addWidget(Command1, 3, 1);

    auto* bulk = new QGroupBox(this);
    auto* b = new QGridLayout(bulk);
    Check1 = shell::ui::namedCheckBox(bulk, "Check1", "Set Project ID =");
    cboProject = new QComboBox(bulk);
    cboProject->setObjectName("cboProject");
    for (const char* entry : kProjectChoices)
        cboProject->addItem(entry);
    Check2 = shell::ui::namedCheckBox(bulk, "Check2", "Set MSA Category Code =");
    Text2 = shell::ui::namedLineEdit(bulk, "Text2", 6);
    Command5 = shell::ui::namedButton(bulk, "Command5", "Lookup");
    Check3 = shell::ui::namedCheckBox(bulk, "Check3", "Set Items per Unit =");
    Text3 = shell::ui::namedLineEdit(bulk, "Text3", 4);
    Command4 = shell::ui::namedButton(bulk, "Command4", "Update");
    b->addWidget(Check1, 0, 0);
    b->addWidget(cboProject, 0, 1);
    b->addWidget(Check2, 1, 0);
    b->addWidget(Text2, 1, 1);
    b->addWidget(Command5, 1, 2);
    b->addWidget(Check3, 2, 0);
    b->addWidget(Text3, 2, 1);
    b->addWidget(Command4, 3, 1);

    Command3 = shell::ui::namedButton(this, "Command3", "Select All");
    Command2 = shell::ui::namedButton(this, "Command2", "&Clear All");
    controls()->addWidget(filter);
    controls()->addWidget(bulk);
    controls()->addWidget(Command3);
    controls()->addWidget(Command2);

    // The statement is prepared once and reused for every row shown. Ordering by rowid makes the
    // earliest row win when an item has several promotions.
    promotion_ = std::make_unique<platform::Statement>(
        *db_, "SELECT Promotion FROM Inventory_Promotion WHERE Item_Number = ? ORDER BY rowid");
    // The button is checked before refreshData so that sort() yields the Number order.
    optNumber->setChecked(true);
    refreshData();
    cboProject->setCurrentIndex(0);
    // The item's promotion, read by its number as the row is shown.
    model_.setLookup("Promotion", [this](int row) {
        // Column 0 of the result is Promotion. An item with no row shows null.
        const auto found = promotion_->first({model_.value(row, "Item_Number")});
        return found ? found->at(0) : Value::null();
    });
    showGrid({column("Item #", "Item_Number", 8, true), column("Description", "Description", 30),
              column("ID", "Project_Identifier", 3), column("MSA Cat Code", "MSA_Category_Code", 8),
              column("Items / Unit", "Cig_Sticks", 6),
              column("Promo", "Promotion", 20, true), column("Size", "Size", 8), column("Pack", "Pack", 5),
              column("UPC #", "Upc_Number", 15), column("MSA Alternate Description", "MSA_Description", 40)});

    model_.setBeforeColUpdate([](platform::ui::CellEdit& edit) {
        const CellVerdict verdict = checkMulticatGridCell(edit.field, edit.text);
        if (verdict.message)
            platform::messages().show(*verdict.message);
        // Only Replace changes the stored value. No verdict cancels an edit here.
        if (verdict.action == CellVerdict::Action::Replace)
            edit.newValue = Value(verdict.replacement);
    });
    // Every stored cell writes its row at once; a row the table refuses is
    // told and shows what is stored.
    model_.setAfterColUpdate([this](int) { model_.storePendingRow(); });
    // Every row error gets this one message, whatever the error is.
    model_.setErrorHandler([](const platform::Error&) { platform::messages().show(multicatRowRefused()); });

    connect(Command1, &QPushButton::clicked, this, &Q_InvMaintMSA::refreshData);
    connect(Command4, &QPushButton::clicked, this, &Q_InvMaintMSA::update);
    connect(Command5, &QPushButton::clicked, this, &Q_InvMaintMSA::lookup);
    connect(Command3, &QPushButton::clicked, this, &Q_InvMaintMSA::selectAll);
    // The selection is cleared without reloading the grid.
    connect(Command2, &QPushButton::clicked, this, [this] { model_.clearSelection(); });
}

Q_InvMaintMSA::~Q_InvMaintMSA() = default;

MulticatSort Q_InvMaintMSA::sort() const
{
    if (optNumber->isChecked())
        return MulticatSort::Number;
    if (Option1->isChecked())
        return MulticatSort::Project;
    if (Option2->isChecked())
        return MulticatSort::MsaCode;
    // This is reached when none of the other three buttons is checked, which covers the case where
    // Alphabetic is checked.
    return MulticatSort::Alpha;
}

void Q_InvMaintMSA::refreshData()
{
    MulticatFilter filter;
    // The class and category selections are passed on as they are, together with the three filter
    // boxes.
    filter.class1 = selClass1;
    filter.class2 = selClass2;
    filter.cat1 = selCat1;
    filter.cat2 = selCat2;
    filter.description = Text1->text().toStdString();
    filter.project = Text4->text().toStdString();
    filter.msaCode = Text5->text().toStdString();
    // The items are read as the grid shows them.
    model_.setTable(*db_, "Inventory",
                    platform::TableOptions().where(multicatCriteria(filter)).orderedBy(multicatOrder(sort())));
}

void Q_InvMaintMSA::selectAll()
{
    // Reloading first makes the selection cover the rows the table holds now.
    model_.refresh();
    model_.selectAll();
}

void Q_InvMaintMSA::lookup()
{
    // msaCode is overwritten even when nothing is picked, but Text2 changes only for a non-empty
    // code.
    msaCode = pickMsaCode(this, "MSA");
    if (!msaCode.empty())
        Text2->setText(QString::fromStdString(msaCode));
}

void Q_InvMaintMSA::update()
{
    BulkUpdate u;
    u.setProject = Check1->isChecked();
    u.setMsaCode = Check2->isChecked();
    u.setItemsPerUnit = Check3->isChecked();
    // The project is the combo's text as displayed.
    u.project = cboProject->currentText().toStdString();
    u.msaCode = Text2->text().toStdString();
    u.itemsPerUnit = Text3->text().toStdString();
    // checkBulkUpdate gets the number of selected rows together with the entry. A refusal stops
    // the update before any question is asked.
    if (const auto refusal = checkBulkUpdate(model_.selectedBookmarks().size(), u)) {
        platform::messages().show(*refusal);
        return;
    }
    if (!platform::messages().askYesNo("Are you sure that you want to update these selected items?",
                                       "Confirm Item Update", platform::Icon::None))
        return;
    try {
        applyBulkUpdate(*db_, selectedItems(), u);
    } catch (const platform::Error& e) {
        // Nothing was written; the selection stays for another try.
        platform::showErrorMessage(e);
        return;
    }
    // The grid is reloaded only after a successful write.
    model_.refresh();
}

}  // namespace items::ui
