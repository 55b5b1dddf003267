#include "parties/ui/number_lookup.h"

#include "parties/party_lookups.h"
#include "parties/ui/party_form.h"
#include "platform/messages.h"
#include "platform/ui/binder.h"
#include "shell/format_routines.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "shell/ui/key_filter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace parties::ui {

using shell::ui::namedOption;

namespace {

// O&K is the default button (Enter), &Cancel the cancel button (Esc).
void addButtons(QDialog& dialog, QVBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel)
{
    ok = shell::ui::namedButton(&dialog, "Command1", "O&K");
    ok->setDefault(true);
    cancel = shell::ui::namedButton(&dialog, "Command2", "&Cancel");
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

// Runs a search on the master's record: true when the master now shows the
// row found. What cannot be searched, or is not found, is said.
bool runSearch(platform::ui::Binder& data, const SearchPlan& plan, const platform::MessageRequest& notFound)
{
    if (plan.refusal) {
        platform::messages().show(*plan.refusal);
        return false;
    }
    if (plan.criteria) {
        if (findOnMaster(data, *plan.criteria))
            return true;
        if (!data.noMatch())
            return false;  // the master's pending edit could not be stored
    }
    platform::messages().show(notFound);
    return false;
}

}  // namespace

C_Lookupn::C_Lookupn(platform::ui::Binder& custData, QWidget* parent) : QDialog(parent), custData_(custData)
{
    setObjectName("C_Lookupn");
    shell::ui::makeFixedDialog(*this, "Customer Number Lookup", false);

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* options = new QVBoxLayout(frame);
    Option1 = namedOption(frame, "Option1", "Customer Number");
    Option2 = namedOption(frame, "Option2", "Phone Number");
    Option3 = namedOption(frame, "Option3", "ALT Customer Number");
    for (auto* option : {Option1, Option2, Option3}) {
        options->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this] { Text1->setFocus(); });
    }
    Option1->setChecked(true);
    layout->addWidget(frame);

    Text1 = shell::ui::namedLineEdit(this, "Text1", 20);
    layout->addWidget(Text1);
    addButtons(*this, layout, Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, &C_Lookupn::search);
    Text1->setFocus();
}

void C_Lookupn::search()
{
    const CustomerSearch kind = Option1->isChecked()   ? CustomerSearch::Number
                                : Option2->isChecked() ? CustomerSearch::Phone
                                                       : CustomerSearch::AltNumber;
    const SearchPlan plan = customerSearch(kind, s(Text1->text()), shell::globals().importType);
    if (runSearch(custData_, plan, customerNotFound(kind)))
        accept();
}

V_Lookupn::V_Lookupn(platform::ui::Binder& vendData, QWidget* parent) : QDialog(parent), vendData_(vendData)
{
    setObjectName("V_Lookupn");
    shell::ui::makeFixedDialog(*this, "Vendor Number Lookup", false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shell::ui::namedLabel(this, "Label1", "Please enter a vendor number:"));
    Text1 = shell::ui::namedLineEdit(this, "Text1", 6);
    // Digits and Backspace only; anything else beeps and is dropped. The
    // number boxes' filter also admits "." and ","; handing it a code that
    // it refuses makes it beep as it does for any other refused key.
    shell::ui::KeyFilter::install(Text1,
                                  [](int key) { return shell::FilterNumericKey(key == '.' || key == ',' ? 0 : key); });
    layout->addWidget(Text1);
    addButtons(*this, layout, Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, &V_Lookupn::search);
    Text1->setFocus();
}

void V_Lookupn::search()
{
    if (runSearch(vendData_, vendorSearch(s(Text1->text())), vendorNotFound()))
        accept();
}

}  // namespace parties::ui
