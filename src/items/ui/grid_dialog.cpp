#include "items/ui/grid_dialog.h"

#include "platform/database.h"
#include "platform/ui/recordset_model.h"
#include "shell/globals.h"

#include <QTableView>

namespace items::ui {

GridDialog::GridDialog(QWidget* parent)
    : QDialog(parent), db_(std::make_unique<platform::Database>(shell::globals().mainDbPath))
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    model_ = new platform::ui::RecordSetModel(this);
}

void GridDialog::attachGrid()
{
    model_->attach(DBGrid1);
    model_->guardClose(this);
}

GridDialog::~GridDialog()
{
    // The grid's record set goes before the database it reads.
    delete model_;
}

}  // namespace items::ui
