/*
 * Builds the shared code boxes of an add screen and opens the MSA lookup and start number screens
 * through the screen registry; each request carries the caller's fromWhere tag, and each result is
 * read back by name from the values the registry returns.
 */
#include "items/ui/add_screen_parts.h"

#include "shell/ui/form_parts.h"
#include "shell/ui/screen_registry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace items::ui {

using platform::Value;
using shell::ui::ScreenRegistry;
using shell::ui::ScreenRequest;

CodeBoxes addCodeBoxes(QWidget* screen, QFormLayout* form, const char* lookupName)
{
    CodeBoxes b;
    b.cboProject = new QComboBox(screen);
    b.cboProject->setObjectName("cboProject");
    b.cboProject->setEditable(true);
    // These three codes are only presets in the list.
    b.cboProject->addItems({"OT", "US", "PI"});
    form->addRow("Project Identifier  =", b.cboProject);
    auto* msaRow = new QHBoxLayout;
    b.txtMSA = shell::ui::namedLineEdit(screen, "txtMSA", 6, true);
    b.lookup = shell::ui::namedButton(screen, lookupName, "Lookup");
    msaRow->addWidget(b.txtMSA);
    msaRow->addWidget(b.lookup);
    form->addRow("MSA Category Code  =", msaRow);
    return b;
}

std::string pickMsaCode(QWidget* parent, const char* fromWhere)
{
    const auto result =
        ScreenRegistry::instance().open(ScreenRequest{"msaCatLookup", {{"fromWhere", Value(fromWhere)}}}, parent);
    return result.value("msaCode").textOr();
}

std::optional<std::int64_t> askStartNumber(QWidget* parent, const char* fromWhere, std::int64_t current)
{
    const auto result = ScreenRegistry::instance().open(
        ScreenRequest{"startNum", {{"fromWhere", Value(fromWhere)}, {"Text1", Value(current)}}}, parent);
    const Value& start = result.value("itemStart");
    // Anything other than a number in itemStart counts as a cancel, so the caller gets nothing
    // rather than a zero start.
    if (!start.isNumeric())
        return std::nullopt;
    // A numeric value such as 1200 comes back as 1200 through toInt64.
    return start.toInt64();
}

}  // namespace items::ui
