/*
 * Builds the open-stock promotion setup. A grid shows Inventory_OpenPromo and allows no new rows
 * there. A frame adds a promotion through addOpenPromotion. Number edits in the grid pass
 * openPromoNumberProblem before they are accepted. A successful add reloads the grid and clears
 * both boxes; a refusal says which box to clear and focus. done stores any pending grid row before
 * the dialog closes.
 */
#include "items/ui/promo_code1.h"

#include "items/open_stock_promotions.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace items::ui {

using platform::DisplayFormat;

PromoCode1::PromoCode1(QWidget* parent) : QDialog(parent)
{
    setObjectName("PromoCode1");
    shell::ui::makeFixedDialog(*this, "Open Stock Promotion Item Setup", false);

    auto* existing = new QGroupBox("Existing Promotions", this);
    existing->setObjectName("Frame1");
    DBGrid1 = new QTableView(existing);
    DBGrid1->setObjectName("DBGrid1");
    (new QVBoxLayout(existing))->addWidget(DBGrid1);

    auto* added = new QGroupBox("New Promotion", this);
    added->setObjectName("Frame2");
    auto* form = new QFormLayout(added);
    Text1 = shell::ui::namedLineEdit(added, "Text1", 6);
    form->addRow("Number", Text1);
    Text2 = shell::ui::namedLineEdit(added, "Text2", 28);
    form->addRow("Description", Text2);
    cmdOK = shell::ui::namedButton(added, "cmdOK", "&Add New Promo");
    form->addRow(cmdOK);

    Command1 = shell::ui::namedButton(this, "Command1", "E&xit");
    // As the default button, Exit is the one Enter presses. Adding a promotion needs a click or
    // its shortcut.
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(existing);
    layout->addWidget(added);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    db_.emplace(shell::globals().mainDbPath);
    model_.setColumns({
        {"Promo Number", "Item_Number", DisplayFormat::Text, false, false, 12},
        {"Promotion Description", "OpenPromotion", DisplayFormat::Text, false, false, 30},
    });
    model_.setTable(*db_, "Inventory_OpenPromo");
    model_.setAllowAddNew(false);
    // A number changed in the grid is checked as a new one is; a number
    // another row holds is refused by the table's key.
    model_.setBeforeColUpdate([](platform::ui::CellEdit& edit) {
        // Only edits to the number column are checked; description edits pass unchanged.
        if (!platform::sameName(edit.field, "Item_Number"))
            return;
        if (const auto problem = openPromoNumberProblem(edit.text)) {
            platform::messages().show(*problem);
            // The message is shown first, then the cell edit is refused.
            edit.cancel = true;
        }
    });
    model_.attach(DBGrid1);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    resize(460, 420);

    connect(cmdOK, &QPushButton::clicked, this, &PromoCode1::addNewPromo);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

PromoCode1::~PromoCode1() = default;

void PromoCode1::addNewPromo()
{
    std::optional<OpenPromoRefusal> refusal;
    // A thrown error shows the error box and leaves both boxes as typed.
    try {
        refusal = addOpenPromotion(*db_, Text1->text().toStdString(), Text2->text().toStdString());
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    if (refusal) {
        platform::messages().show(refusal->message);
        // The refusal names the box at fault; that box alone is cleared and focused, and the other
        // keeps its text.
        QLineEdit* box = refusal->box == OpenPromoRefusal::Box::Number ? Text1 : Text2;
        box->clear();
        box->setFocus();
        return;
    }
    // Reloading makes the new row appear in the grid.
    model_.refresh();
    Text1->clear();
    Text2->clear();
}

void PromoCode1::done(int result)
{
    // accept from Exit, reject and closing the window all pass here first.
    model_.storePendingRow();
    QDialog::done(result);
}

}  // namespace items::ui
