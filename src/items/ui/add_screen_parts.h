#pragma once
// What the catalogue add screens and the MULTICAT grid share: the code
// boxes of a new item (project list, MSA box and "Lookup"), the MSA
// category lookup and the starting item number dialog, each opened through
// the screen registry with the caller's tag.

#include <cstdint>
#include <optional>
#include <string>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace items::ui {

struct CodeBoxes {
    QComboBox* cboProject = nullptr;  // "OT", "US", "PI", free text allowed
    QLineEdit* txtMSA = nullptr;
    QPushButton* lookup = nullptr;
};
// Adds "Project Identifier  =" and "MSA Category Code  =" with the lookup
// button (named `lookupName`) to `form`.
CodeBoxes addCodeBoxes(QWidget* screen, QFormLayout* form, const char* lookupName);

// The code picked in msaCatLookup opened with `fromWhere`; empty when none.
std::string pickMsaCode(QWidget* parent, const char* fromWhere);

// startNum opened with `fromWhere` and `current`: the new start, or nothing
// when it was cancelled.
std::optional<std::int64_t> askStartNumber(QWidget* parent, const char* fromWhere, std::int64_t current);

}  // namespace items::ui
