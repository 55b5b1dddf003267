// The one-row settings records and the table of manufacturer programmes.

#include "schema/catalog.h"

namespace schema {

namespace {

TableDef localControl()
{
    return TableDef{
        "LocalControl",
        {
            text("DataPath", 255),
            integer("InvoicePrinter"),
            integer("PicklistPrinter"),
        },
        {},
        {{{"DataPath", ""}, {"InvoicePrinter", 0}, {"PicklistPrinter", 0}}},
    };
}

TableDef settings()
{
    return TableDef{
        "Settings",
        {
            longInt("CustAdd_RangeBegin"),
            longInt("CustAdd_RangeEnd"),
            longInt("VendAdd_RangeBegin"),
            yesNo("PickList_PageBreak"),
            text("Pricing_Option", 3),
            // The output drive is a folder here (a drive letter alone still
            // names that drive's root), so it needs a path's room.
            text("DisketteDrive", 255),
            integer("wandport"),
            integer("warehouseID"),
            text("MSA_OutputPath", 50).withDefault(""),
            longInt("MSA_Select").withDefault(0),
            longInt("MSA_Include_Prices").withDefault(0),
            text("Invoice_FileName", 20),
        },
        {},
        {{
            {"CustAdd_RangeBegin", 0},
            {"CustAdd_RangeEnd", 0},
            {"VendAdd_RangeBegin", 0},
            {"PickList_PageBreak", Value::boolean(false)},
            {"Pricing_Option", ""},
            {"DisketteDrive", "A"},
            {"wandport", 0},
            {"warehouseID", 8},  // the Excel 97 workbook format
            {"MSA_OutputPath", ""},
            {"MSA_Select", 0},
            {"MSA_Include_Prices", 0},
            {"Invoice_FileName", ""},
        }},
    };
}

TableDef distributor()
{
    TableDef t{
        "Distributor",
        {
            text("QV_ID", 8),
            text("D_Name", 32),
            text("D_Addr1", 32),
            text("D_Addr2", 32),
            text("D_City", 24),
            text("D_State", 2),
            text("D_Zip", 9),
            text("D_Phone", 10),
            text("D_Fax", 10),
            text("D_Lcontact", 20),
            text("D_Fcontact", 20),
            text("D_Logo", 12),
            text("InvoiceMessage", 50),
        },
        {},
        {},
    };
    for (int line = 1; line <= 7; ++line)
        t.fields.push_back(text("Header_Line0" + std::to_string(line)));
    t.fields.push_back(memo("Header_Message"));
    t.fields.push_back(memo("Footer_Message"));

    InitialRow empty;
    for (const auto& f : t.fields)
        empty.emplace_back(f.name, "");
    t.initialRows.push_back(std::move(empty));
    return t;
}

TableDef disketteProgramsTable()
{
    // Program_ID is not unique: Frito Lay has two rows, one per file format.
    auto program = [](const char* id, const char* desc) {
        return InitialRow{{"Program_ID", id}, {"Program_Desc", desc}, {"ID_Number", ""}};
    };
    return TableDef{
        "Diskette_Programs",
        {
            text("Program_ID", 2),
            text("Program_Desc", 50),
            text("ID_Number", 20),
        },
        {index("Program_ID", {"Program_ID"})},
        {
            program("QV", "Vornak"),
            program("ZR", "Brellin"),
            program("US", "U.S. Tobacco"),
            program("FL", "Frito Lay"),
            program("FL", "Frito Lay New"),
            program("MM", "M&M Mars"),
            // Kept for the programme it serves but never listed in the main
            // menu nor in the other-vendor-programmes screen.
            program("R7", "R7"),
        },
    };
}

// Settings of the installation that are kept out of the screens' one-row
// records: the support access code (its salted hash), the label device.
TableDef siteSettings()
{
    return TableDef{
        "Site_Settings",
        {text("Setting_Name", 50).isRequired(), text("Setting_Value", 255)},
        {primaryKey({"Setting_Name"})},
        {},
    };
}

// The support programs of the installation: the only programs the support
// launcher starts, each a file name in the data folder, listed under the
// selection of the support screen that starts it.
TableDef supportPrograms()
{
    return TableDef{
        "Support_Programs",
        {text("Selection", 30).isRequired(), text("File_Name", 64).isRequired()},
        {index("Selection", {"Selection"})},
        {},
    };
}

}  // namespace

void settingsTables(Catalog& c)
{
    c.add(DatabaseKind::Control, localControl());
    c.add(DatabaseKind::Main, settings());
    c.add(DatabaseKind::Main, distributor());
    c.add(DatabaseKind::Main, disketteProgramsTable());
    c.add(DatabaseKind::Main, siteSettings());
    c.add(DatabaseKind::Main, supportPrograms());
}

}  // namespace schema
