#pragma once
// frmFieldSet ("Field Duplication Criteria"): which item fields the quick
// item grid copies into its current record, and the values. Twelve check
// box and value box pairs, indexed as shell::fieldSetEntries(). "O&K"
// corrects values that break their rule (with a message naming the box)
// and hides the dialog, which keeps its entries for the next showing; the
// caller reads Check1 and Text1 afterwards.
//
// Through the screen registry: results "Check1_<i>" (yes/no) and
// "Text1_<i>" (text) for i = 0 to 11.

#include "shell/dialog_rules.h"
#include "shell/ui/form_parts.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace shell::ui {

class frmFieldSet : public ButtonOnlyDialog {
    Q_OBJECT
public:
    explicit frmFieldSet(QWidget* parent = nullptr);

    std::array<QCheckBox*, fieldSetCount> Check1{};
    std::array<QLineEdit*, fieldSetCount> Text1{};
    QPushButton* Command1 = nullptr;  // O&K
    QPushButton* Command3 = nullptr;  // &Reset

    // Every check box cleared, every value box at its reset value.
    void reset();

private:
    void ok();
};

}  // namespace shell::ui
