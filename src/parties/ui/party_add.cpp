/*
 * Builds the add dialog shared by the customer and vendor screens. The constructor reads the start
 * setting, shows it in Text1 and fills Combo1 with the free numbers above it. Refresh re-reads the
 * start box and refills the list. ok() checks the picked or typed number, then adds a row and
 * moves the master screen onto it. Each Party gets its texts from textsOf; frmCustAdd makes OK the
 * default button and frmVendAdd swallows Esc.
 */
#include "parties/ui/party_add.h"

#include "parties/party_lookups.h"
#include "parties/party_records.h"
#include "parties/ui/party_form.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/ui/binder.h"
#include "shell/ui/form_parts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties::ui {

using platform::Value;

namespace {

// The party-specific captions, held as pointers to string literals, so the struct owns nothing.
struct Texts {
    const char* caption;
    const char* numberLabel;
    const char* instruction;
    const char* duplicateTitle;
};

// Returns one of two function-local statics; any Party other than Customer gets the vendor texts.
const Texts& textsOf(Party party)
{
    static const Texts customer{
        "Add New Customer", "New Customer Number:",
        "Choose an available customer number from the drop-down box (or enter an available number) then click OK.",
        "Duplicate Customer Number"};
    static const Texts vendor{
        "Add New Vendor", "New Vendor Number:",
        "Choose an available vendor number from the drop-down box (or enter an available number) then click OK.",
        "Duplicate Vendor Number"};
    return party == Party::Customer ? customer : vendor;
}

}  // namespace

// The start box is overwritten with the normalised text of the stored setting, and the combo is
// filled from that setting's numeric start, so the box and the list agree from the first showing.
PartyAddDialog::PartyAddDialog(Party party, platform::ui::Binder& masterData, platform::Database& db,
                               QWidget* parent)
    : QDialog(parent), party_(party), masterData_(masterData), db_(db)
{
    const Texts& texts = textsOf(party);
    shell::ui::makeFixedDialog(*this, texts.caption, false);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    // Editable so a number that is not listed can be typed; NoInsert keeps Enter from adding the
    // typed text as a list item, so the list holds only the free numbers.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(texts.numberLabel, Combo1);
    layout->addLayout(form);
    auto* instruction = shell::ui::namedLabel(this, "Label2", texts.instruction);
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    auto* startForm = new QFormLayout;
    // Six characters, the most digits a number may have.
    Text1 = shell::ui::namedLineEdit(this, "Text1", 6);
    startForm->addRow("Show First 10 Available Numbers Greater Than:", Text1);
    layout->addLayout(startForm);

    Command1 = shell::ui::namedButton(this, "Command1", "&OK");
    Command2 = shell::ui::namedButton(this, "Command2", "&Cancel");
    Command3 = shell::ui::namedButton(this, "Command3", "&Refresh");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {Command1, Command2, Command3})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &PartyAddDialog::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &PartyAddDialog::refresh);

    const StartNumber start = startSetting(db_, party_);
    Text1->setText(q(start.text));
    PopulateCombo1(start.start);
    Combo1->setFocus();
}

void PartyAddDialog::PopulateCombo1(std::int64_t start)
{
    // The list holds what freeNumbers returns, in its order. Index -1 and an empty edit text leave
    // nothing chosen, so OK acts only on what the user then picks or types.
    Combo1->clear();
    for (std::int32_t n : freeNumbers(db_, party_, start))
        Combo1->addItem(QString::number(n));
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

void PartyAddDialog::refresh()
{
    // The typed start is normalised by readStartNumber and written back, so the box shows exactly
    // the start the new list was built from.
    const StartNumber start = readStartNumber(Value(s(Text1->text())));
    Text1->setText(q(start.text));
    PopulateCombo1(start.start);
}

void PartyAddDialog::closeAfterOk()
{
    // Set before accept() so that closedByOk() is already true when exec() returns; Cancel goes
    // through reject() and leaves it false.
    closedByOk_ = true;
    accept();
}

void PartyAddDialog::ok()
{
    // currentText covers both a picked item and a typed number.
    const std::string text = s(Combo1->currentText());
    const NumberEntry entry = readNumberEntry(text);
    switch (entry.kind) {
    // An invalid entry is reported and the dialog stays open for another try.
    case NumberEntry::Kind::Invalid:
        platform::messages().show(invalidNumberMessage(party_, text));
        return;
    case NumberEntry::Kind::Empty:
    // Empty or non-numeric text closes the dialog as an OK that adds nothing.
    case NumberEntry::Kind::NotNumber:
        closeAfterOk();  // nothing to add
        return;
    case NumberEntry::Kind::Valid: break;
    }

    try {
        // A number in use is refused and the master moves to its holder. The customer dialog stays
        // open for another number, while the vendor dialog closes through accept() without setting
        // closedByOk_.
        if (numberInUse(db_, party_, entry.number)) {
            platform::messages().show("This number has already been assigned.\r\nPlease use a different number.",
                                      textsOf(party_).duplicateTitle, platform::Buttons::OK,
                                      platform::Icon::Exclamation);
            // The master shows the holder of the number.
            findOnMaster(masterData_, numberCriteria(party_, entry.number));
            if (party_ == Party::Vendor)
                accept();
            return;
        }
        // The master's pending edit is stored before the new row is added.
        if (!masterData_.storePending())
            return;
        // The add returns the new row's rowid. The master's record is re-read first, so that it
        // contains the new row, and only then moved to that row by bookmark.
        const std::int64_t rowid = party_ == Party::Customer ? addCustomer(db_, entry.number)
                                                             : addVendor(db_, entry.number);
        masterData_.refresh();
        masterData_.moveTo(platform::Bookmark{rowid});
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    closeAfterOk();
}

frmCustAdd::frmCustAdd(platform::ui::Binder& custData, platform::Database& db, QWidget* parent)
    : PartyAddDialog(Party::Customer, custData, db, parent)
{
    setObjectName("frmCustAdd");
    // "&OK" is the default button (Enter), "&Cancel" the cancel button (Esc).
    Command1->setDefault(true);
}

frmVendAdd::frmVendAdd(platform::ui::Binder& vendData, platform::Database& db, QWidget* parent)
    : PartyAddDialog(Party::Vendor, vendData, db, parent)
{
    // Unlike frmCustAdd, no button is made the default here.
    setObjectName("frmVendAdd");
}

// Esc is accepted and dropped, so QDialog never turns it into reject(); every other key gets the
// normal dialog handling.
void frmVendAdd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace parties::ui
