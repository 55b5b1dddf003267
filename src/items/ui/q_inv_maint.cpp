/*
 * Builds the quick inventory grid. Each of the four sort buttons reopens Inventory by a named
 * index, every cell edit is judged by checkItemGridCell, and the selected rows can be deleted
 * through deleteSelectedItems after a yes/no question. The delete button follows the model's
 * selection: it is disabled at open, after the selection is cleared and after a delete, and
 * enabled whenever any bookmark is selected.
 */
#include "items/ui/q_inv_maint.h"

#include "items/quick_grids.h"
#include "platform/clock.h"
#include "platform/error_message.h"
#include "platform/messages.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace items::ui {

using platform::DisplayFormat;

Q_InvMaint::Q_InvMaint(QWidget* parent) : QuickGridFrame("Q_InvMaint", "Quick Inventory Maintenance", parent)
{
    optNumber = addSort("optNumber", "Sort Number", [this] { sortBy("Sequence"); });
    optAlpha = addSort("optAlpha", "Alpha", [this] { sortBy("Description"); });
    Option1 = addSort("Option1", "Alt Item", [this] { sortBy("Item_Message"); });
    Option2 = addSort("Option2", "UPC", [this] { sortBy("upc_number"); });
    cmdDelete = shell::ui::namedButton(this, "cmdDelete", "&Delete Selected Records");
    Command2 = shell::ui::namedButton(this, "Command2", "&Clear Selections");
    // The stretch pushes the two buttons to the end of the controls.
    controls()->addStretch();
    controls()->addWidget(cmdDelete);
    controls()->addWidget(Command2);
    cmdDelete->setEnabled(false);

    // The items are read as the grid shows them, in the order of an index.
    optNumber->setChecked(true);
    sortBy("Sequence");
    showGrid({column("Item #", "Item_Number", 8, true), column("Alt Item #", "Item_Message", 12),
              column("Description", "Description", 30), column("UPC #", "Upc_Number", 15), column("Size", "Size", 8),
              column("Pack", "Pack", 5), column("Ounces", "UnitOunces", 7), column("ID", "Project_Identifier", 3),
              column("Vendor #", "Primary_Vendor", 8), column("Sort #", "Sequence", 8),
              column("Item Class", "Price_Class", 6)});

    model_.setBeforeColUpdate([this](platform::ui::CellEdit& edit) {
        CellVerdict verdict;
        try {
            verdict = checkItemGridCell(*db_, edit.field, edit.text);
        } catch (const platform::Error& e) {
            // A database error while checking is shown under the title "Error". The edit is not
            // cancelled in that case.
            platform::messages().show(e.description(), "Error");
            return;
        }
        // A message may come with any verdict; only Revert refuses the edit, and other actions
        // keep the typed text.
        if (verdict.message)
            platform::messages().show(*verdict.message);
        if (verdict.action == CellVerdict::Action::Revert)
            edit.cancel = true;
    });
    connect(&model_, &platform::ui::RecordSetModel::selectionChanged, this,
            [this] { cmdDelete->setEnabled(!model_.selectedBookmarks().empty()); });
    connect(cmdDelete, &QPushButton::clicked, this, &Q_InvMaint::deleteSelected);
    connect(Command2, &QPushButton::clicked, this, &Q_InvMaint::clearSelections);
}

void Q_InvMaint::sortBy(const char* index)
{
    model_.setTable(*db_, "Inventory", platform::TableOptions().byIndex(index));
}

void Q_InvMaint::clearSelections()
{
    model_.clearSelection();
    cmdDelete->setEnabled(false);
}

void Q_InvMaint::deleteSelected()
{
    if (!platform::messages().askYesNo("Are you sure that you want to delete these selected items?",
                                       "Confirm Item Delete", platform::Icon::None))
        return;
    // Today's date goes to the delete along with the selected items and the message sink.
    const SelectedDelete run = deleteSelectedItems(*db_, selectedItems(), platform::messages(), platform::today());
    // The grid is reloaded before any error or summary is shown, so it lists what remains even
    // after a failure part way through.
    model_.refresh();
    cmdDelete->setEnabled(false);
    if (run.error)
        platform::showErrorMessage(*run.error);
    // The summary is shown in every case, after an error too.
    platform::messages().show(selectedDeleteSummary(run));
}

}  // namespace items::ui
