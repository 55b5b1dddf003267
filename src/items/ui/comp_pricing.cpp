/*
 * Runs one item's component screen with two RecordSetModels over one database connection. comp_
 * reads the item's components through componentListSql and writes in-place edits back to
 * Inventory_Components. inv_ reads read-only candidates through componentCandidatesSql, in the
 * order the sort buttons choose. A selection in either grid enables that grid's button; adding or
 * deleting passes the selected numbers to addComponents or deleteComponents, then rereads the
 * component list.
 */
#include "items/ui/comp_pricing.h"

#include "items/components.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace items::ui {

using platform::DisplayFormat;
using platform::Value;

CompPricing::CompPricing(std::int32_t item, const QString& description, QWidget* parent)
    : QDialog(parent), item_(item)
{
    setObjectName("CompPricing");
    setWindowTitle("Component Pricing for: " + description);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);

    fraComp = new QGroupBox("Components for: " + description, this);
    fraComp->setObjectName("fraComp");
    gridComp = new QTableView(fraComp);
    gridComp->setObjectName("gridComp");
    cmdDelete = shell::ui::namedButton(fraComp, "cmdDelete", "Delete Selected Components");
    cmdClear1 = shell::ui::namedButton(fraComp, "cmdClear1", "Clear");
    cmdExit = shell::ui::namedButton(fraComp, "cmdExit", "Exit");
    cmdExit->setDefault(true);
    auto* upper = new QGridLayout(fraComp);
    upper->addWidget(gridComp, 0, 0, 4, 1);
    upper->addWidget(cmdDelete, 0, 1);
    upper->addWidget(cmdClear1, 1, 1);
    upper->addWidget(cmdExit, 3, 1);

    fraInv = new QGroupBox("Select Components for: " + description, this);
    fraInv->setObjectName("fraInv");
    gridInv = new QTableView(fraInv);
    gridInv->setObjectName("gridInv");
    auto* sort = new QGroupBox("Sort Order", fraInv);
    sort->setObjectName("fraSort");
    optNumber = new QRadioButton("by Sort Number", sort);
    optNumber->setObjectName("optNumber");
    optNumber->setChecked(true);
    optAlpha = new QRadioButton("Alphabetically", sort);
    optAlpha->setObjectName("optAlpha");
    auto* sortColumn = new QVBoxLayout(sort);
    sortColumn->addWidget(optNumber);
    sortColumn->addWidget(optAlpha);
    cmdAddItems = shell::ui::namedButton(fraInv, "cmdAddItems", "Add Selected Items to Component List");
    cmdClear2 = shell::ui::namedButton(fraInv, "cmdClear2", "Clear");
    auto* lower = new QGridLayout(fraInv);
    lower->addWidget(gridInv, 0, 0, 4, 1);
    lower->addWidget(sort, 0, 1);
    lower->addWidget(cmdAddItems, 1, 1);
    lower->addWidget(cmdClear2, 2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraComp);
    layout->addWidget(fraInv);

    db_.emplace(shell::globals().mainDbPath);
    comp_.setColumns({
        {"Component #", "Component_Number", DisplayFormat::Text, true, false, 10},
        {"Description", "Description", DisplayFormat::Text, true, false, 30},
        {"Quantity", "Quantity", DisplayFormat::Fixed2, false, false, 10},
        {"Used in Pricing", "Use_In_Pricing", DisplayFormat::YesNo, false, false, 12},
    });
    readComponents();
    comp_.setAllowAddNew(false);
    comp_.setAllowDelete(false);
    comp_.attach(gridComp);
    inv_.setColumns({
        {"Item #", "Item_Number", DisplayFormat::Text, true, false, 8},
        {"Description", "Description", DisplayFormat::Text, true, false, 30},
        {"Pack", "Pack", DisplayFormat::Text, true, false, 6},
        {"Size", "Size", DisplayFormat::Text, true, false, 8},
    });
    readItems();
    inv_.setAllowAddNew(false);
    // Only comp_ accepts edits, and its query options limit its writes to Inventory_Components.
    inv_.setAllowUpdate(false);
    inv_.setAllowDelete(false);
    inv_.attach(gridInv);

    // Both action buttons start disabled; the selectionChanged handlers below switch them on and
    // off as rows are picked or cleared.
    cmdDelete->setEnabled(false);
    cmdAddItems->setEnabled(false);
    connect(&comp_, &platform::ui::RecordSetModel::selectionChanged, this,
            [this] { cmdDelete->setEnabled(!comp_.selectedBookmarks().empty()); });
    connect(&inv_, &platform::ui::RecordSetModel::selectionChanged, this,
            [this] { cmdAddItems->setEnabled(!inv_.selectedBookmarks().empty()); });
    connect(cmdClear1, &QPushButton::clicked, this, [this] { comp_.clearSelection(); });
    connect(cmdClear2, &QPushButton::clicked, this, [this] { inv_.clearSelection(); });
    // optNumber toggles whenever either sort button is picked, since the two are exclusive, so
    // every switch of order rereads the candidates once.
    connect(optNumber, &QRadioButton::toggled, this, [this] { readItems(); });
    connect(cmdAddItems, &QPushButton::clicked, this, &CompPricing::addItems);
    connect(cmdDelete, &QPushButton::clicked, this, &CompPricing::deleteComponents);
    connect(cmdExit, &QPushButton::clicked, this, &CompPricing::exitScreen);
}

CompPricing::~CompPricing() = default;

void CompPricing::readComponents()
{
    comp_.setQuery(*db_, componentListSql(), {Value(item_)},
                   platform::QueryOptions().updating("Inventory_Components"));
}

void CompPricing::readItems()
{
    inv_.setQuery(*db_, componentCandidatesSql(optAlpha->isChecked()), {Value(item_)});
    cmdAddItems->setEnabled(false);
}

std::vector<std::int32_t> CompPricing::takeSelected(platform::ui::RecordSetModel& model, const char* field)
{
    std::vector<std::int32_t> numbers;
    // Each pass takes the first selected bookmark and deselects it, so the loop ends with the
    // selection empty; three selected rows give up to three numbers. A bookmark whose row is no
    // longer found (rowOf below 0) is dropped without adding a number.
    while (!model.selectedBookmarks().empty()) {
        const platform::Bookmark first = model.selectedBookmarks().front();
        const int row = model.rowOf(first);
        if (row >= 0)
            numbers.push_back(model.value(row, field).toInt32());
        model.deselect(first);
    }
    return numbers;
}

void CompPricing::changeComponents(platform::ui::RecordSetModel& selectedIn, const char* field, QPushButton* button,
                                   int (*change)(platform::Database&, std::int32_t, const std::vector<std::int32_t>&))
{
    // An edit of a component row is stored before the list changes.
    comp_.storePendingRow();
    const std::vector<std::int32_t> numbers = takeSelected(selectedIn, field);
    try {
        // The count that change returns is not used. After an error the message is shown, but the
        // button is still disabled and the list reread.
        change(*db_, item_, numbers);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    button->setEnabled(false);
    readComponents();
}

void CompPricing::addItems() { changeComponents(inv_, "Item_Number", cmdAddItems, &items::addComponents); }

void CompPricing::deleteComponents()
{
    // Only a Yes answer deletes; any other answer leaves the components and the selection as they
    // were.
    if (platform::messages().show("Are you sure that you want to delete the selected components?", "Confirm Delete",
                                  platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    changeComponents(comp_, "Component_Number", cmdDelete, &items::deleteComponents);
}

void CompPricing::exitScreen()
{
    comp_.storePendingRow();
    try {
        // The pending row is stored first, so a quantity edited just now counts in the total. A
        // zero total only warns, and the screen still closes, as it does after an error.
        if (componentQuantityTotal(*db_, item_) == 0)
            platform::messages().show(kZeroComponentsText, kZeroComponentsTitle);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    accept();
}

void CompPricing::done(int result)
{
    // This also runs when exitScreen's accept() calls done, so that path stores twice; the
    // window's close button and Escape reach only this store.
    comp_.storePendingRow();
    QDialog::done(result);
}

}  // namespace items::ui
