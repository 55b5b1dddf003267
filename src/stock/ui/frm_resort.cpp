/*
 * Offers two sort orders as radio buttons, then, after a yes/no confirmation, renumbers the items
 * through the RenumberScreen base, reporting progress in the Text2 status line. Declining shows
 * "Processing Cancelled" and leaves the screen open for another choice; Exit rejects.
 */
#include "stock/ui/frm_resort.h"

#include "platform/messages.h"
#include "stock/ui/stock_form_parts.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stock::ui {

namespace {
// Both buttons share Frame1 as parent, so Qt makes them auto-exclusive; with Option3 checked at
// start, exactly one is always checked.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}
}  // namespace

frmResort::frmResort(QWidget* parent) : RenumberScreen("frmResort", "Set Sort Numbers", "Continue", "Exit", parent)
{
    Option1 = option(Frame1, "Option1", "Item Class | Item Description");
    Option3 = option(Frame1, "Option3", "Item Description");
    Option3->setChecked(true);
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(Option1);
    options->addWidget(Option3);
    Text2 = statusLine(this, "Text2", "Records processed ...");
    layOut(Text2);

    connect(Command1, &QPushButton::clicked, this, &frmResort::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmResort::Command2_Click);
}

void frmResort::Command1_Click()
{
    if (!platform::messages().askYesNo("Are you sure ?", "Update Sort Numbers")) {
        platform::messages().show("Processing Cancelled", "Cancel");
        return;
    }
    // Any state other than Option1 checked means description order, so Option3 needs no test of
    // its own.
    renumber(Option1->isChecked() ? SortOrder::ClassThenDescription : SortOrder::Description, Text2,
             "Re-Sort Complete");
}

void frmResort::Command2_Click() { reject(); }

}  // namespace stock::ui
