/*
 * Builds a grid editor over the Inventory_Subclass table: a locked note, three heading labels, a
 * table view driven by a RecordSetModel, and an OK button that closes the window. The model gets
 * its columns first, then the table, then the view, and finally the dialog to guard on close.
 */
#include "shell/ui/frm_subclass.h"

#include "shell/globals.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace shell::ui {

frmSubclass::frmSubclass(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("frmSubclass");
    makeFixedDialog(*this, "Price Subclasses", false);

    Text1 = namedLineEdit(this, "Text1");
    Text1->setText("To set 'Unlimited' field:   0 = No   1 = Yes");
    Text1->setReadOnly(true);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    Command1 = namedButton(this, "Command1", "&OK");

    auto* layout = new QGridLayout(this);
    layout->addWidget(Text1, 0, 0, 1, 3);
    layout->addWidget(namedLabel(this, "Label1", "Subclass/Description"), 1, 0);
    layout->addWidget(namedLabel(this, "Label2", "Cutoff/Unlimited"), 1, 1);
    layout->addWidget(namedLabel(this, "Label3", "Discounts"), 1, 2);
    layout->addWidget(DBGrid1, 2, 0, 1, 3);
    layout->addWidget(Command1, 3, 2, Qt::AlignRight);

    using platform::DisplayFormat;
    // Four fixed columns come first, then the discount columns built below.
    std::vector<platform::ui::GridColumn> columns{
        {"", "Price_Subclass", DisplayFormat::Text, false, false, 10},
        {"", "Subclass_Description", DisplayFormat::Text, false, false, 24},
        {"Date", "Cutoff_Date", DisplayFormat::Text, false, false, 10},
        {"", "UnlimitedFlag", DisplayFormat::YesNo, false, false, 4},
    };
    // Builds Discount01 to Discount09 with headings 01 to 09, each 6 wide; the "0" prefix fits
    // only single digits.
    for (int i = 1; i <= 9; ++i)
        columns.push_back({"0" + std::to_string(i), "Discount0" + std::to_string(i), DisplayFormat::Text, false, false, 6});
    model_.setColumns(std::move(columns));

    db_.emplace(globals().mainDbPath);
    model_.setTable(*db_, "Inventory_Subclass");
    model_.attach(DBGrid1);
    model_.guardClose(this);

    // OK calls close(), not accept(), so it goes through the dialog's close event as the window's
    // close box does.
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

frmSubclass::~frmSubclass() = default;

}  // namespace shell::ui
