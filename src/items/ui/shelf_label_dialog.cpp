/*
 * Collects an optional customer, a date range and a label layout, then prints shelf labels for the
 * item list given to the constructor. ok checks the three texts through labelFilterOf, prints
 * through a database connection opened just for that click, and closes the dialog only when
 * printing succeeds.
 */
#include "items/ui/shelf_label_dialog.h"

#include "items/shelf_labels.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/ui/key_filter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace items::ui {

ShelfLabelDialog::ShelfLabelDialog(std::vector<std::int32_t> items, QWidget* parent)
    : QDialog(parent), items_(std::move(items))
{
    setObjectName("ShelfLabelDialog");
    setWindowTitle("Shelf Labels");
    // Both date boxes start as today's date, formatted by platform::dates::mdyyyy.
    const QString today = QString::fromStdString(platform::dates::mdyyyy(platform::today()));
    const auto box = [this](const char* name, int length) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaxLength(length);
        return edit;
    };
    // The max lengths limit the customer number to six characters and each date to ten.
    txtCustomer = box("txtCustomer", 6);
    txtStartDate = box("txtStartDate", 10);
    txtEndDate = box("txtEndDate", 10);
    txtStartDate->setText(today);
    txtEndDate->setText(today);
    chkLarge = new QCheckBox("Large labels", this);
    chkLarge->setObjectName("chkLarge");
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");

    auto* form = new QFormLayout(this);
    form->addRow("Customer # (empty: all items):", txtCustomer);
    form->addRow("Bought from:", txtStartDate);
    form->addRow("Bought through:", txtEndDate);
    form->addRow(chkLarge);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &ShelfLabelDialog::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ShelfLabelDialog::ok()
{
    const auto check = labelFilterOf(
        {txtCustomer->text().toStdString(), txtStartDate->text().toStdString(), txtEndDate->text().toStdString()});
    // A missing filter means the input was rejected. The problem is shown under its title and the
    // dialog stays open so the input can be corrected.
    if (!check.filter) {
        platform::messages().show(check.problem, check.title);
        return;
    }
    try {
        // The connection closes when the try block ends. If opening or printing fails, the error
        // is shown, the dialog stays open and printed keeps its previous value.
        platform::Database db(shell::globals().mainDbPath);
        printed = printShelfLabels(db, items_, *check.filter,
                                   chkLarge->isChecked() ? LabelLayout::Large : LabelLayout::Standard);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    // The dialog is accepted only after printing, so a caller should read printed only when exec
    // returned Accepted.
    accept();
}

}  // namespace items::ui
