/*
 * Builds the quick customer grid on QuickGridFrame. Each of the four sort buttons reopens the
 * Customer table ordered by its fields, and city and ALT number fall back on C_Name for ties.
 * refreshData checks Alphabetic and reopens the table in name order; the constructor calls it
 * before showGrid lays out the nine columns.
 */
#include "items/ui/q_cust_maint.h"

#include <QRadioButton>

namespace items::ui {


Q_CustMaint::Q_CustMaint(QWidget* parent) : QuickGridFrame("Q_CustMaint", "Quick Customer Maintenance", parent)
{
    optAlpha = addSort("optAlpha", "Alphabetic", [this] { sortBy({"C_Name"}); });
    optNumber = addSort("optNumber", "by Number", [this] { sortBy({"C_Number"}); });
    Option1 = addSort("Option1", "by City", [this] { sortBy({"C_City", "C_Name"}); });
    Option2 = addSort("Option2", "by ALT Number", [this] { sortBy({"C_AltNumber", "C_Name"}); });
    refreshData();
    showGrid({column("Number", "C_Number", 8, true), column("ALT Number", "C_AltNumber", 10),
              column("Name", "C_Name", 30), column("c/o Name", "C_CoName", 30), column("Address", "C_Address", 30),
              column("City", "C_City", 20), column("State", "C_State", 4), column("Zip", "C_Zip", 10),
              column("Phone", "C_Phone", 14)});
}

void Q_CustMaint::refreshData()
{
    optAlpha->setChecked(true);
    sortBy({"C_Name"});
}

void Q_CustMaint::sortBy(std::vector<std::string> fields)
{
    // The field list is moved into the table options, which is why sortBy takes it by value.
    model_.setTable(*db_, "Customer", platform::TableOptions().orderedBy(std::move(fields)));
}

}  // namespace items::ui
