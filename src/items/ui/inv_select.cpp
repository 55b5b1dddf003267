/*
 * Dialog that collects four from/to ranges, laid out from selectionRanges(), with every box
 * accepting whole-number keys only. "All Inventory Items" fills each pair with the range's default
 * bounds and disables the boxes. "Select Specific Records" enables the boxes for typing. F12 or
 * the Lookup button switches to specific mode, copies the first Inventory record's fields into the
 * from boxes and opens InvLookup. The default button and Escape both accept the dialog.
 */
#include "items/ui/inv_select.h"

#include "items/item_master.h"
#include "items/item_selection.h"
#include "platform/database.h"
#include "platform/error_message.h"
#include "shell/globals.h"
#include "shell/ui/key_filter.h"
#include "shell/ui/screen_registry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace items::ui {

InvSelect::InvSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName("InvSelect");
    setWindowTitle("Inventory Selection");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* frame = new QGroupBox("Data Selection Criteria", this);
    frame->setObjectName("Frame1");
    OptAllItems = new QRadioButton("All Inventory Items", frame);
    OptAllItems->setObjectName("OptAllItems");
    optSelect = new QRadioButton("Select Specific Records", frame);
    optSelect->setObjectName("optSelect");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(OptAllItems, 0, 0, 1, 2);
    grid->addWidget(optSelect, 0, 2, 1, 2);
    const auto& ranges = selectionRanges();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // Each box gets its name, its maximum length and the whole-number key filter.
        const auto box = [&](const char* name, int length) {
            auto* edit = new QLineEdit(frame);
            edit->setObjectName(name);
            edit->setMaxLength(length);
            shell::ui::KeyFilter::install(edit, &items::filterWholeNumberKey);
            return edit;
        };
        fromBoxes[i] = box(ranges[i].fromBox, ranges[i].fromLength);
        // The first range's to box allows one character more than the length given in its table
        // entry.
        toBoxes[i] = box(ranges[i].toBox, ranges[i].toLength + (i == 0 ? 1 : 0));
        const int row = static_cast<int>(i) + 1;
        grid->addWidget(new QLabel(ranges[i].caption, frame), row, 0);
        grid->addWidget(fromBoxes[i], row, 1);
        grid->addWidget(new QLabel("To", frame), row, 2);
        grid->addWidget(toBoxes[i], row, 3);
    }

    cmdLookup = new QPushButton("F12 - Lookup Item", this);
    cmdLookup->setObjectName("cmdLookup");
    cmdLookup->setAutoDefault(false);
    Command1 = new QPushButton("Return Using Selected Criteria", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(cmdLookup);
    layout->addWidget(Command1);

    // allItems writes the default bounds and disables the boxes before the radio button is
    // checked. The first to box is then overwritten with kInitialToItem, so at startup it differs
    // from what choosing All later writes.
    allItems();
    OptAllItems->setChecked(true);
    toBoxes[0]->setText(kInitialToItem);

    connect(OptAllItems, &QRadioButton::clicked, this, &InvSelect::allItems);
    connect(optSelect, &QRadioButton::clicked, this, &InvSelect::selectSpecific);
    connect(cmdLookup, &QPushButton::clicked, this, &InvSelect::lookup);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void InvSelect::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F12) {
        lookup();
        return;
    }
    if (event->key() == Qt::Key_Escape) {  // Esc returns the criteria too
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void InvSelect::setBoxesEnabled(bool enabled)
{
    // fromBoxes and toBoxes have the same four entries, so one index serves both.
    for (std::size_t i = 0; i < fromBoxes.size(); ++i) {
        fromBoxes[i]->setEnabled(enabled);
        toBoxes[i]->setEnabled(enabled);
    }
}

void InvSelect::allItems()
{
    const auto& ranges = selectionRanges();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        fromBoxes[i]->setText(ranges[i].from);
        toBoxes[i]->setText(ranges[i].to);
    }
    setBoxesEnabled(false);
}

void InvSelect::selectSpecific()
{
    optSelect->setChecked(true);
    setBoxesEnabled(true);
}

void InvSelect::lookup()
{
    // Specific mode is switched on first, so the boxes filled below can be edited.
    selectSpecific();
    // The "from" boxes show the item this screen's record source stands on
    // (its first item); they are a copy, so criteria typed afterwards never
    // reach the item record.
    try {
        // A separate read-only connection is opened on each lookup. If opening or querying fails,
        // the error is shown, InvLookup is not opened, and boxes already filled keep their new
        // text.
        platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
        // The first record by rowid supplies each range's field as text. When Inventory is empty,
        // the from boxes keep what they held.
        if (const auto row = db.queryFirst("SELECT * FROM Inventory ORDER BY rowid")) {
            const auto& ranges = selectionRanges();
            for (std::size_t i = 0; i < ranges.size(); ++i)
                fromBoxes[i]->setText(QString::fromStdString((*row)[ranges[i].field].textOr()));
        }
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    // InvLookup gets this dialog as its parent; nothing here reads a result back from it.
    shell::ui::ScreenRegistry::instance().open("InvLookup", this);
}

}  // namespace items::ui
