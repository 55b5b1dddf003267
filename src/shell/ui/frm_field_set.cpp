/*
 * Builds a grid of one check box and value box pair per entry of fieldSetEntries, with OK and
 * Reset below. Reset restores every pair. OK replaces each value that fieldSetCorrection rejects,
 * with a message per box, unticks that box, and then accepts the dialog.
 */
#include "shell/ui/frm_field_set.h"

#include "platform/messages.h"
#include "shell/ui/form_parts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace shell::ui {

frmFieldSet::frmFieldSet(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("frmFieldSet");
    makeFixedDialog(*this, "Field Duplication Criteria", false);

    auto* layout = new QGridLayout(this);
    const auto& entries = fieldSetEntries();
    for (std::size_t i = 0; i < fieldSetCount; ++i) {
        // Object names get an index suffix, e.g. Check1_3 and Text1_3 for the fourth entry.
        const std::string suffix = "_" + std::to_string(i);
        Check1[i] = namedCheckBox(this, ("Check1" + suffix).c_str(), entries[i].caption);
        // Size is a text of at most 8 characters; the others are numbers.
        Text1[i] = namedLineEdit(this, ("Text1" + suffix).c_str(), i == 9 ? 8 : 0, entries[i].rule != FieldSetRule::None);
        layout->addWidget(Check1[i], static_cast<int>(i), 0);
        layout->addWidget(Text1[i], static_cast<int>(i), 1);
    }
    Command1 = namedButton(this, "Command1", "O&K");
    Command3 = namedButton(this, "Command3", "&Reset");
    layout->addWidget(Command1, static_cast<int>(fieldSetCount), 0);
    layout->addWidget(Command3, static_cast<int>(fieldSetCount), 1);

    connect(Command1, &QPushButton::clicked, this, &frmFieldSet::ok);
    connect(Command3, &QPushButton::clicked, this, &frmFieldSet::reset);
    // Called once so the dialog opens with its reset values.
    reset();
}

void frmFieldSet::reset()
{
    const auto& entries = fieldSetEntries();
    for (std::size_t i = 0; i < fieldSetCount; ++i) {
        Check1[i]->setChecked(false);
        Text1[i]->setText(entries[i].resetValue);
    }
}

void frmFieldSet::ok()
{
    for (std::size_t i = 0; i < fieldSetCount; ++i) {
        // A corrected value means the entered one broke the rule; no result leaves the box and its
        // tick as they are.
        const auto corrected = fieldSetCorrection(i, Text1[i]->text().toStdString());
        if (!corrected)
            continue;
        platform::messages().show(fieldSetMessage(i));
        Text1[i]->setText(QString::fromStdString(*corrected));
        Check1[i]->setChecked(false);
    }
    // Hidden, not destroyed: the caller reads the entries next.
    accept();
}

}  // namespace shell::ui
