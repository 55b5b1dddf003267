/*
 * Builds the invoice terms screen on GridScreen: two text columns over the invoice terms query,
 * with headers shown. Its OK button goes through closeScreen, so a pending row is stored before
 * the screen closes.
 */
#include "parties/ui/inv_terms.h"

#include "parties/reference_tables.h"
#include "platform/db.h"
#include "platform/ui/recordset_model.h"
#include "schema/customer_tables.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace parties::ui {

using platform::ui::GridColumn;

InvTerms::InvTerms(QWidget* parent) : GridScreen("InvTerms", "Invoice Terms", false, parent)
{
    grid_->setColumns({GridColumn{"Invoice Terms", "Terms", platform::DisplayFormat::Text, false, false, 20},
                       GridColumn{"Days Until Due", "DaysUntilDue", platform::DisplayFormat::Text, false, false, 8}});
    // The query takes no parameters, and updating names kInvoiceTerms as the table the grid's
    // edits are written to.
    grid_->setQuery(*db_, invoiceTermsQuery(), {}, platform::QueryOptions().updating(schema::kInvoiceTerms));
    placeGrid(true);
    Command1 = shell::ui::namedButton(this, "Command1", "&OK");
    layout()->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &InvTerms::closeScreen);
}

}  // namespace parties::ui
