#include "stock/ui/frm_reseq.h"

#include "shell/ui/form_parts.h"
#include "stock/ui/stock_form_parts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock::ui {

frmReseq::frmReseq(QWidget* parent) : RenumberScreen("frmReseq", "Resequence Inventory", parent)
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = boldLabel(Frame1, "Label1",
                       "This will reassign the Sort Number field in all items separating them by 100.  "
                       "Do you wish to proceed ?");
    (new QVBoxLayout(Frame1))->addWidget(Label1);
    Command1 = shell::ui::namedButton(this, "Command1", "&Yes");
    Command2 = shell::ui::namedButton(this, "Command2", "&No");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Text1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmReseq::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmReseq::Command2_Click);
}

void frmReseq::Command1_Click() { renumber(SortOrder::Sequence, nullptr, "Resequence Complete"); }

void frmReseq::Command2_Click() { reject(); }

}  // namespace stock::ui
