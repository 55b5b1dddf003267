/*
 * Shows the CigTotals table in the grid that GridDialog provides, as two editable columns,
 * Cig_Number and Cig_Description, with adding and deleting rows turned off; OK stores the row
 * being edited, then closes.
 */
#include "items/ui/cig_totals.h"

#include "platform/database.h"
#include "platform/ui/recordset_model.h"
#include "shell/globals.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace items::ui {

CigTotals::CigTotals(QWidget* parent) : GridDialog(parent)
{
    setObjectName("CigTotals");
    setWindowTitle("Invoice Cigarette Totals");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool);

    // The grid's own header is hidden; the two labels in row 0 of the layout serve as its column
    // captions.
    DBGrid1->horizontalHeader()->hide();
    model_->setColumns({{"Number", "Cig_Number"}, {"Description", "Cig_Description"}});
    model_->setAllowAddNew(false);
    model_->setAllowDelete(false);
    attachGrid();
    model_->setTable(*db_, "CigTotals");

    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Number", this), 0, 0);
    layout->addWidget(new QLabel("Description", this), 0, 1);
    layout->addWidget(DBGrid1, 1, 0, 1, 2);
    layout->addWidget(cmdOK, 2, 1, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The row still being edited is written before accept(), so the edit made just before
        // pressing OK is kept.
        model_->storePendingRow();
        accept();
    });
}

}  // namespace items::ui
