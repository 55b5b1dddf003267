/*
 * Editable grid over the vendor programme rows chosen by otherProgrammesQuery, with edits written
 * back to Diskette_Programs. Each edit to the code or description is checked as it is made and
 * cancelled with a message if refused. The whole row is checked before the grid stores it. However
 * the dialog ends, any pending row is stored first.
 */
#include "shell/ui/vendor_programs.h"

#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"
#include "shell/vendor_programmes.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace shell::ui {

VendorPrograms::VendorPrograms(QWidget* parent) : QDialog(parent)
{
    setObjectName("VendorPrograms");
    makeFixedDialog(*this, "Vendor Programs", true);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    Command1 = namedButton(this, "Command1", "&OK");

    auto* layout = new QGridLayout(this);
    layout->addWidget(namedLabel(this, "Label1", "Code"), 0, 0);
    layout->addWidget(namedLabel(this, "Label2", "Description"), 0, 1);
    layout->addWidget(namedLabel(this, "Label3", "ID Number"), 0, 2);
    layout->addWidget(DBGrid1, 1, 0, 1, 3);
    layout->addWidget(Command1, 2, 2, Qt::AlignRight);
    layout->setColumnStretch(1, 1);

    // The database is opened once, when the screen is built, and kept as a member for the life of
    // the screen that the model's query runs against.
    db_.emplace(globals().mainDbPath);
    model_.setColumns({
        {"Code", "Program_ID", platform::DisplayFormat::Text, false, false, 6},
        {"Description", "Program_Desc", platform::DisplayFormat::Text, false, false, 36},
        {"ID Number", "ID_Number", platform::DisplayFormat::Text, false, false, 16},
    });
    const ProgrammeQuery query = otherProgrammesQuery();
    platform::QueryOptions options;
    options.updateTable = "Diskette_Programs";
    model_.setQuery(*db_, query.sql, query.params, options);
    model_.setBeforeColUpdate([this](platform::ui::CellEdit& edit) { checkCell(edit); });
    model_.setBeforeRowUpdate([this](int row) { return checkRow(row); });
    model_.attach(DBGrid1);
    DBGrid1->horizontalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

VendorPrograms::~VendorPrograms() = default;

void VendorPrograms::checkCell(platform::ui::CellEdit& edit)
{
    // What a new row still lacks is checked when the user leaves it.
    std::optional<std::string> problem;
    // Field names are compared through sameName; edits to any other field pass unchecked.
    if (platform::sameName(edit.field, "Program_ID"))
        problem = programmeCodeProblem(edit.newValue);
    else if (platform::sameName(edit.field, "Program_Desc"))
        problem = programmeDescriptionProblem(edit.newValue);
    if (problem) {
        platform::messages().show(*problem, programmeRowTitle);
        // cancel refuses only this cell's new value; the row stays open for another entry.
        edit.cancel = true;
    }
}

bool VendorPrograms::checkRow(int row)
{
    // A row the rule refuses is dropped by the grid after the message.
    if (const auto problem = programmeRowProblem(model_.value(row, "Program_ID"), model_.value(row, "Program_Desc"))) {
        platform::messages().show(*problem, programmeRowTitle);
        return false;
    }
    return true;
}

void VendorPrograms::done(int result)
{
    // Storing before QDialog::done means OK, Escape and closing the window all store the row being
    // edited before the dialog ends.
    model_.storePendingRow();
    QDialog::done(result);
}

}  // namespace shell::ui
