/*
 * Dialog that proposes free item numbers and creates the item the user picks or types. The
 * constructor opens the main database, reads the start setting and fills the combo with free
 * numbers from that start. Refresh parses txtNum again and refills the combo. OK classifies the
 * entry: a refused entry shows its message and the dialog stays open, and a valid number is
 * checked, created and recorded in itemCreated. Every entry that is not refused sets addFlag and
 * accepts. Cancel sets itemAddCancelled and then rejects.
 */
#include "items/ui/item_add.h"

#include "items/item_master.h"
#include "items/item_numbers.h"
#include "platform/database.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "shell/ui/key_filter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace items::ui {

using platform::Value;

ItemAdd::ItemAdd(QWidget* parent) : QDialog(parent)
{
    setObjectName("ItemAdd");
    shell::ui::makeFixedDialog(*this, "Add New Item", true);

    auto* layout = new QVBoxLayout(this);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(shell::ui::namedLabel(this, "lblNewItem", "New Item Number:"));
    cboAddItem = new QComboBox(this);
    cboAddItem->setObjectName("cboAddItem");
    cboAddItem->setEditable(true);
    cboAddItem->setInsertPolicy(QComboBox::NoInsert);
    numberRow->addWidget(cboAddItem);
    layout->addLayout(numberRow);
    auto* choose = shell::ui::namedLabel(this, "lblChoose",
                                         "Choose an available Item number from the drop-down box (or enter an "
                                         "available number) and then click the OK button below.");
    choose->setWordWrap(true);
    layout->addWidget(choose);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(shell::ui::namedLabel(this, "lblAvail", "Show First 10 Available Numbers Greater Than:"));
    txtNum = shell::ui::namedLineEdit(this, "txtNum");
    startRow->addWidget(txtNum);
    cmdRefresh = shell::ui::namedButton(this, "cmdRefresh", "&Refresh");
    startRow->addWidget(cmdRefresh);
    layout->addLayout(startRow);

    const auto buttons = shell::ui::addOkCancel(*this, layout, "cmdOK", "O&K", "cmdCancel", "&Cancel");
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    // Cancel is no plain reject: it sets itemAddCancelled first.
    disconnect(cmdCancel, nullptr, this, nullptr);

    // Digits and Backspace only; anything else beeps and is dropped.
    shell::ui::KeyFilter::install(cboAddItem->lineEdit(), &items::filterWholeNumberKey);
    connect(cmdRefresh, &QPushButton::clicked, this, &ItemAdd::refresh);
    connect(cmdOK, &QPushButton::clicked, this, &ItemAdd::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &ItemAdd::cancel);

    // The connection opened here stays open for the dialog's lifetime and serves PopulateCombo,
    // the in-use check and the insert.
    db_.emplace(shell::globals().mainDbPath);
    // start.text is written back as the normalised form of the setting, and start.start is the
    // number the list begins from.
    const shell::StartNumber start = itemStartSetting(*db_);
    txtNum->setText(QString::fromStdString(start.text));
    PopulateCombo(start.start);
    cboAddItem->setFocus();
}

ItemAdd::~ItemAdd() = default;

void ItemAdd::PopulateCombo(std::int64_t start)
{
    cboAddItem->clear();
    // The combo lists only what freeItemNumbers returns for this start; the label's promise of ten
    // numbers depends on that helper.
    for (std::int32_t n : freeItemNumbers(*db_, start))
        cboAddItem->addItem(QString::number(n));
    // The list only proposes: nothing is chosen for the user.
    cboAddItem->setCurrentIndex(-1);
    cboAddItem->setEditText(QString());
}

void ItemAdd::refresh()
{
    // The typed start is parsed again and its normalised text replaces what the user typed, so the
    // box shows the value the list was built from.
    const shell::StartNumber start = shell::readStartNumber(Value(txtNum->text().toStdString()));
    txtNum->setText(QString::fromStdString(start.text));
    PopulateCombo(start.start);
}

void ItemAdd::ok()
{
    // currentText returns either the typed text or the picked entry, because the combo is
    // editable.
    const NewItemNumber entry = readNewItemNumber(cboAddItem->currentText().toStdString());
    if (entry.kind == NewItemNumber::Kind::Refused) {
        platform::messages().show(entry.refusal);
        return;
    }
    // An entry of any kind other than Valid or Refused skips creation, leaves itemCreated
    // unchanged and still reaches accept.
    if (entry.kind == NewItemNumber::Kind::Valid) {
        try {
            // The pre-check gives the duplicate message without trying the insert; the catch below
            // covers a number taken after this check.
            if (itemNumberInUse(*db_, entry.number)) {
                platform::messages().show(duplicateItemNumberMessage());
                return;
            }
            createNewItem(*db_, entry.number);
        } catch (const platform::Error& e) {
            // Another workstation may have taken the number meanwhile: the
            // unique key refuses it, and nothing is added.
            if (e.number() == platform::err::DuplicateKey)
                platform::messages().show(duplicateItemNumberMessage());
            else
                platform::showErrorMessage(e);
            return;
        }
        // itemCreated is set only after createNewItem returned without throwing.
        itemCreated = entry.number;
    }
    // addFlag is set before accept, so a caller that reads it after the dialog closes sees the
    // value.
    addFlag = true;
    accept();
}

void ItemAdd::cancel()
{
    itemAddCancelled = true;
    reject();
}

}  // namespace items::ui
