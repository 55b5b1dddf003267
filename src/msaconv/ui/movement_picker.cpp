/*
 * Builds the customer, vendor or item picker of the item movement report: a data list filled from
 * the main database by the kind's query, and a frame of four labels that showInfo fills with
 * pickerDetails' lines for the key under the cursor. movementPicker supplies the caption, the
 * query, the shown column and the key column. The first row's key is bound at construction, and
 * chosenKey reads the bound key after the dialog closes. list_ holds the keys behind the rows and
 * lives until the dialog is destroyed.
 */
#include "msaconv/ui/movement_picker.h"

#include "platform/database.h"
#include "platform/ui/data_list.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace msaconv::ui {

MovementPicker::MovementPicker(MovementPickerKind kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    const MovementPickerSpec& spec = movementPicker(kind);
    // Customer gives IT_Clookup and Vendor gives IT_Vlookup; every other kind, including both item
    // kinds, gives IT_Ilookup.
    setObjectName(kind == MovementPickerKind::Customer ? "IT_Clookup"
                  : kind == MovementPickerKind::Vendor ? "IT_Vlookup"
                                                       : "IT_Ilookup");
    shell::ui::makeFixedDialog(*this, spec.caption, true);
    DBList1 = new QListWidget(this);
    DBList1->setObjectName("DBList1");
    auto* frame = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame);
    // Each of the four labels is stacked top to bottom, and showInfo fills them by the same index.
    for (std::size_t i = 0; i < details.size(); ++i) {
        details[i] = new QLabel(frame);
        frameLayout->addWidget(details[i]);
    }
    // Only the two item kinds make the fourth label (index 3) bold.
    if (kind == MovementPickerKind::ItemBySort || kind == MovementPickerKind::ItemByDescription) {
        QFont bold = details[3]->font();
        bold.setBold(true);
        details[3]->setFont(bold);
    }
    Command1 = shell::ui::namedButton(this, "Command1", "O&K");
    Command2 = shell::ui::namedButton(this, "Command2", "&Cancel");
    Command1->setDefault(true);
    auto* top = new QHBoxLayout;
    top->addWidget(DBList1);
    top->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    list_ = std::make_unique<platform::ui::DataList>(DBList1);
    // A local read-only connection that is used only for the fill.
    platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
    // The query runs with no parameters ({}) and shows spec.shown while keeping spec.key behind
    // each row.
    list_->fill(db, spec.query, {}, spec.shown, spec.key);
    // An empty list binds nothing, so there is no first row for O&K to take.
    if (list_->count() > 0)
        list_->setBoundText(list_->keyAt(0));
    DBList1->setFocus();

    // A click or a key that moves the cursor both change the current row.
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] { showInfo(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here rather than in the header because DataList is only forward-declared there, and
// unique_ptr needs the complete type to delete it.
MovementPicker::~MovementPicker() = default;

platform::Value MovementPicker::chosenKey() const { return list_->boundText(); }

void MovementPicker::showInfo()
{
    const platform::Value key = list_->boundText();
    // With an empty or null key, the labels keep whatever text they already had.
    if (key.isEmpty() || key.isNull())
        return;
    // A fresh read-only connection is opened on every cursor move.
    platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
    if (const auto lines = pickerDetails(db, kind_, key))
        for (std::size_t i = 0; i < details.size(); ++i)
            details[i]->setText(QString::fromStdString((*lines)[i]));
}

}  // namespace msaconv::ui
