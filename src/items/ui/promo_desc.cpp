/*
 * Builds the cigarette promotion dialog for one item from the values the item master shows. The
 * entry chosen in kPromoEntries gives a promotion code that decides what else is editable: code 0
 * clears and disables the description, the manufacturer code and the component box, and code 3
 * ticks that box. OK checks the entry with promotionProblem, writes it through applyPromotion, and
 * then fills saved and sets okUpdate for the caller. Only ok writes to the database.
 */
#include "items/ui/promo_desc.h"

#include "items/promotions.h"
#include "platform/database.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace items::ui {

using platform::Value;

PromoDesc::PromoDesc(const Shown& shown, QWidget* parent) : QDialog(parent), item_(shown.item)
{
    setObjectName("PromoDesc");
    shell::ui::makeFixedDialog(*this, "Cigarette Promotion", false);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cboPromoCode = new QComboBox(this);
    cboPromoCode->setObjectName("cboPromoCode");
    for (const char* entry : kPromoEntries)
        cboPromoCode->addItem(entry);
    form->addRow("Promotion Type:", cboPromoCode);
    Text1 = shell::ui::namedLineEdit(this, "Text1", 48);
    form->addRow("Description:", Text1);
    layout->addLayout(form);

    auto* frame = new QGroupBox("MSA MULTICAT Fields ", this);
    frame->setObjectName("Frame1");
    auto* frameForm = new QFormLayout(frame);
    Text2 = shell::ui::namedLineEdit(frame, "Text2", 10);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(Text2);
    codeRow->addWidget(shell::ui::namedLabel(frame, "Label3", "(10 Characters)"));
    frameForm->addRow("Manufacturer Promotion Code:", codeRow);
    Check1 = shell::ui::namedCheckBox(
        frame, "Check1", "This item is a Component of a Shipper or it is a 'SHIPPER' containing components");
    frameForm->addRow(Check1);
    layout->addWidget(frame);

    const auto buttons = shell::ui::addOkCancel(*this, layout, "cmdOK", "OK", "cmdCancel", "Cancel");
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;

    // The item's values as shown; only choosing an entry changes them.
    const int index = promoEntryIndex(shown.code.isEmpty() ? Value::null() : Value(shown.code.toStdString()));
    cboPromoCode->setCurrentIndex(index);
    Text1->setText(shown.description);
    Text2->setText(shown.msaCode);
    Check1->setChecked(shown.component);
    // At open, index 0 counts as no promotion. The fields keep the shown values even when they are
    // disabled.
    const bool promoted = index != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Check1})
        w->setEnabled(promoted);

    // activated fires only on a user's choice, so the setCurrentIndex above does not run
    // chooseEntry and clear the shown values.
    connect(cboPromoCode, &QComboBox::activated, this, &PromoDesc::chooseEntry);
    connect(cmdOK, &QPushButton::clicked, this, &PromoDesc::ok);
}

void PromoDesc::chooseEntry(int index)
{
    // The combo was filled from kPromoEntries in order, so a combo index is also an index into
    // that array.
    const int code = promoCodeOfEntry(kPromoEntries[index]);
    if (code == 0) {
        Text1->clear();
        Text2->clear();
    }
    // The box is set for every choice: ticked for code 3 and cleared for any other, overriding the
    // shown flag.
    Check1->setChecked(code == 3);
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Check1})
        w->setEnabled(code != 0);
}

void PromoDesc::ok()
{
    PromotionEntry entry;
    entry.code = promoCodeOfEntry(kPromoEntries[cboPromoCode->currentIndex()]);
    entry.description = Text1->text().toStdString();
    entry.msaCode = Text2->text().toStdString();
    entry.component = Check1->isChecked();
    // On a problem nothing is written and the dialog stays open, with focus on the description box
    // or the manufacturer code box.
    if (const auto problem = promotionProblem(entry)) {
        platform::messages().show(problem->message);
        (problem->inDescription ? Text1 : Text2)->setFocus();
        return;
    }
    try {
        // The database is opened just for this write and closed at the end of the block. On an
        // error, okUpdate stays false and the dialog stays open.
        platform::Database db(shell::globals().mainDbPath);
        applyPromotion(db, item_, entry);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    // componentSetup is true only for code 3, and only then is the reminder shown.
    componentSetup = entry.code == 3;
    if (componentSetup)
        platform::messages().show(componentReminder());

    const PromotionEntry t = trimmedPromotion(entry);
    // saved holds the trimmed values, with the code as decimal text; for example, code 3 becomes
    // "3".
    saved = {item_, QString::number(t.code), QString::fromStdString(t.description), QString::fromStdString(t.msaCode),
             t.component};
    // okUpdate is set only after the write has succeeded.
    okUpdate = true;
    accept();
}

}  // namespace items::ui
