/*
 * Lists the sales tax codes in a GridScreen grid that edits the rows in place. The base class
 * supplies the grid, the database, placeGrid and closeScreen.
 */
#include "parties/ui/tax_codes.h"

#include "parties/reference_tables.h"
#include "platform/db.h"
#include "platform/ui/recordset_model.h"
#include "schema/customer_tables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties::ui {

using platform::ui::GridColumn;

TaxCodes::TaxCodes(QWidget* parent) : GridScreen("TaxCodes", "Sales Tax Codes/Rates", false, parent)
{
    auto* headings = new QHBoxLayout;
    for (const char* caption : {"Code", "Description", "Rate"})
        headings->addWidget(new QLabel(caption, this));
    layout()->addLayout(headings);
    grid_->setColumns({GridColumn{"Code", "TaxCode", platform::DisplayFormat::Text, true, false, 5},
                       GridColumn{"Description", "TaxDescription", platform::DisplayFormat::Text, false, false, 30},
                       GridColumn{"Rate", "TaxRate", platform::DisplayFormat::Text, false, false, 8}});
    // The query takes no parameters. Edits to the grid's rows are written to kTaxRates.
    grid_->setQuery(*db_, taxCodesQuery(), {}, platform::QueryOptions().updating(schema::kTaxRates));
    // With no adding or deleting, only the existing rows' description and rate change.
    grid_->setAllowAddNew(false);
    grid_->setAllowDelete(false);
    placeGrid(false);
    Command1 = shell::ui::namedButton(this, "Command1", "&OK");
    layout()->addWidget(Command1, 0, Qt::AlignRight);
    // OK goes through the same closeScreen as the base class.
    connect(Command1, &QPushButton::clicked, this, &TaxCodes::closeScreen);
}

}  // namespace parties::ui
