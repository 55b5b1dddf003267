/*
 * Describes the customer, vendor and two item pickers of the movement report, and reads the detail
 * lines of one picked row. movementPicker gives each picker's caption, listing query, shown
 * column, key column and table. pickerDetails takes the table and key of the same entry, fetches
 * the row by its bound key value and formats four lines from it.
 */
#include "msaconv/movement_pickers.h"

namespace msaconv {

namespace {

// A null or empty field shows as one blank, so each detail line keeps its place when the field has
// no value.
std::string shown(const platform::Row& row, const char* field)
{
    const platform::Value& v = row[field];
    return v.isNull() || v.isEmpty() ? std::string(" ") : v.toText();
}

}  // namespace

const MovementPickerSpec& movementPicker(MovementPickerKind kind)
{
    // The array is indexed by the enum's value, so the entries must stay in the enum's order:
    // Customer, Vendor, ItemBySort, ItemByDescription.
    static const MovementPickerSpec specs[] = {
        {"Customer Lookup", "SELECT * From Customer ORDER BY C_Name", "C_Name", "C_Number", "Customer"},
        {"Vendor Lookup", "SELECT * From Vendor ORDER BY V_Description", "V_Description", "Primary_Vendor", "Vendor"},
        {"Item Sort Number Lookup", "SELECT * From Inventory ORDER BY Sequence", "Description", "Item_Number",
         "Inventory"},
        {"Item Number Lookup", "SELECT * From Inventory ORDER BY Description", "Description", "Item_Number",
         "Inventory"},
    };
    return specs[static_cast<int>(kind)];
}

std::optional<std::vector<std::string>> pickerDetails(platform::Database& db, MovementPickerKind kind,
                                                      const platform::Value& key)
{
    const MovementPickerSpec& spec = movementPicker(kind);
    // Only the table and column names, fixed text from the spec, go into the statement. The key
    // value is a bound parameter.
    const auto row = db.queryFirst(std::string("SELECT * FROM ") + spec.table + " WHERE " + spec.key + " = ?", {key});
    if (!row)
        return std::nullopt;
    switch (kind) {
    case MovementPickerKind::Customer:
        return std::vector<std::string>{shown(*row, "C_Number"), shown(*row, "C_Name"), shown(*row, "C_Address"),
                                        shown(*row, "C_City") + "  " + shown(*row, "C_State")};
    case MovementPickerKind::Vendor:
        return std::vector<std::string>{shown(*row, "Primary_Vendor"), shown(*row, "V_Description"),
                                        shown(*row, "V_Addr1"), shown(*row, "V_City") + "  " + shown(*row, "V_State")};
    case MovementPickerKind::ItemBySort:
    case MovementPickerKind::ItemByDescription:
        return std::vector<std::string>{shown(*row, "Item_Number"), shown(*row, "Description"), shown(*row, "Size"),
                                        "Sort Number: " + shown(*row, "Sequence")};
    }
    // Reached only for a kind value outside the four named ones.
    return std::nullopt;
}

}  // namespace msaconv
