/*
 * Asks a yes/no question and on "&Yes" renumbers every item's sort number in its present sequence
 * through the RenumberScreen base. It passes no status line and "Resequence Complete" as the
 * closing message; "&No" rejects.
 */
#include "stock/ui/frm_reseq.h"

#include "stock/ui/stock_form_parts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock::ui {

frmReseq::frmReseq(QWidget* parent) : RenumberScreen("frmReseq", "Resequence Inventory", "&Yes", "&No", parent)
{
    Label1 = boldLabel(Frame1, "Label1",
                       "This will reassign the Sort Number field in all items separating them by 100.  "
                       "Do you wish to proceed ?");
    (new QVBoxLayout(Frame1))->addWidget(Label1);
    // Called after Frame1 has its label; with no argument there is no status line.
    layOut();

    connect(Command1, &QPushButton::clicked, this, &frmReseq::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmReseq::Command2_Click);
}

void frmReseq::Command1_Click() { renumber(SortOrder::Sequence, nullptr, "Resequence Complete"); }

void frmReseq::Command2_Click() { reject(); }

}  // namespace stock::ui
