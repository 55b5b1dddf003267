/*
 * Shows and stores one item's promotion. The constructor loads the stored code from Inventory, and
 * the description and manufacturer's code from Inventory_Promotion. Choosing an entry in
 * cboPromoCode enables or clears the two text boxes and copies the code into cboPromoCode1. edit()
 * gathers the boxes into a CigInfoEdit. ok() checks that edit with cigInfoProblem, stores it with
 * cigInfoStore, and closes only when both succeed.
 */
#include "items/ui/cig_info.h"

#include "items/promotions.h"
#include "platform/database.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace items::ui {

using platform::Value;

CigInfo::CigInfo(std::int32_t item, const std::string& description, QWidget* parent)
    : QDialog(parent), item_(item), db_(std::make_unique<platform::Database>(shell::globals().mainDbPath))
{
    setObjectName("CigInfo");
    setWindowTitle(QString::fromStdString("Promotional Item Information " + description));

    auto* promo = new QGroupBox("Promotional ", this);
    promo->setObjectName("Frame1");
    cboPromoCode = new QComboBox(promo);
    cboPromoCode->setObjectName("cboPromoCode");
    cboPromoCode->addItems({"0: No Promotion", "2: Promotional Item", "3: Multi-Flavor Shipper or Other"});
    cboPromoCode1 = new QComboBox(promo);
    cboPromoCode1->setObjectName("cboPromoCode1");
    cboPromoCode1->addItems({"0", "2", "3"});
    txtPromoDesc = new QLineEdit(promo);
    txtPromoDesc->setObjectName("txtPromoDesc");
    txtPromoDesc->setMaxLength(48);
    auto* promoForm = new QFormLayout(promo);
    promoForm->addRow(cboPromoCode);
    promoForm->addRow("Promotion Code (0,2,3):", cboPromoCode1);
    promoForm->addRow("Promotion Description:", txtPromoDesc);

    auto* msa = new QGroupBox("MSA MULTICAT Fields ", this);
    msa->setObjectName("Frame2");
    Text2 = new QLineEdit(msa);
    Text2->setObjectName("Text2");
    Text2->setMaxLength(10);
    Check1 = new QCheckBox("This item is a Component of a Shipper or it is a 'SHIPPER' containing components", msa);
    Check1->setObjectName("Check1");
    auto* msaForm = new QFormLayout(msa);
    msaForm->addRow("(10 Characters)", Text2);
    msaForm->addRow(Check1);

    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promo);
    layout->addWidget(msa);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);

    // The stored values are shown; no code is chosen yet, so the boxes wait.
    const Value code = db_->scalar("SELECT Cig_Promo_Code FROM Inventory WHERE Item_Number = ?", {Value(item_)});
    // A null Cig_Promo_Code is shown as "0".
    cboPromoCode1->setCurrentText(QString::fromStdString(code.isNull() ? "0" : code.toText()));
    // With no promotion row, the description and manufacturer's code boxes stay empty.
    if (const auto row = db_->queryFirst(
            "SELECT Promotion, MSA_Promotion_Code FROM Inventory_Promotion WHERE Item_Number = ?", {Value(item_)})) {
        txtPromoDesc->setText(QString::fromStdString((*row)["Promotion"].textOr()));
        Text2->setText(QString::fromStdString((*row)["MSA_Promotion_Code"].textOr()));
    }
    // Index -1 means no entry is chosen, so edit() reports no code until the user picks one, and
    // the loaded text stays read-only.
    cboPromoCode->setCurrentIndex(-1);
    txtPromoDesc->setEnabled(false);
    Text2->setEnabled(false);
    setFixedSize(sizeHint());

    connect(cboPromoCode, &QComboBox::activated, this, &CigInfo::codeChosen);
    connect(cmdOK, &QPushButton::clicked, this, &CigInfo::ok);
}

CigInfo::~CigInfo() = default;

CigInfoEdit CigInfo::edit() const
{
    std::optional<int> code;
    if (cboPromoCode->currentIndex() >= 0)
        code = promoCodeOfEntry(cboPromoCode->currentText().toStdString());
    return CigInfoEdit{code, txtPromoDesc->text().toStdString(), Text2->text().toStdString()};
}

void CigInfo::codeChosen(int index)
{
    const int code = promoCodeOfEntry(cboPromoCode->itemText(index).toStdString());
    // Code 0 disables and clears both text boxes, so any loaded description or manufacturer's code
    // goes back empty; any other code enables them with their text kept.
    const bool on = code != 0;
    txtPromoDesc->setEnabled(on);
    Text2->setEnabled(on);
    if (!on) {
        txtPromoDesc->clear();
        Text2->clear();
    }
    // cboPromoCode1 now shows the number promoCodeOfEntry returned for the chosen entry, replacing
    // the code that was loaded.
    cboPromoCode1->setCurrentText(QString::number(code));
}

void CigInfo::ok()
{
    const CigInfoEdit e = edit();
    auto& messages = platform::messages();
    // A problem found by cigInfoProblem is shown, and the dialog stays open with nothing stored.
    if (const auto problem = cigInfoProblem(e)) {
        messages.show(problem->text, problem->title);
        return;
    }
    // Code 3 brings up the component reminder first; the reminder does not stop the store.
    if (e.code && *e.code == 3)
        messages.show(componentReminder());
    try {
        cigInfoStore(*db_, item_, e);
    } catch (const platform::Error& error) {
        platform::showErrorMessage(error);
        return;
    }
    accept();
}

}  // namespace items::ui
