/*
 * Defines the fixed-width layouts of the five ZR record types as constants that are built lazily.
 * Each layout gives its record type, its total length and its fields, and each field has a 1-based
 * start column, a width, a format and, for fixed fields, the exact text. Each function builds its
 * layout once on the first call and returns a reference that stays valid for the rest of the
 * program. Within a layout the fields are contiguous: each start is the previous start plus its
 * width, and the last field ends on the record length.
 */
#include "mfrfiles/zr_layouts.h"

namespace mfrfiles::zr {

using F = FieldFormat;

const RecordLayout& midLayout()
{
    // D_Fax starts at 205 and is 10 wide, so it ends in column 214, the length given here. Adding
    // or widening a field means moving every later start and the total.
    static const RecordLayout layout{"MID", 214, {
        {"Type", 1, 3, F::Fixed, "MID"},
        {"QV_ID", 4, 8, F::Text},
        {"ProgramCode", 12, 2, F::Code},
        {"Weekly", 14, 2, F::Fixed, " W"},
        {"WeekEnding", 16, 8, F::DateYmd8},
        {"D_Name", 24, 32, F::Text},
        {"D_Addr1", 56, 32, F::Text},
        {"D_Addr2", 88, 32, F::Text},
        {"D_City", 120, 24, F::Text},
        {"D_State", 144, 2, F::Text},
        {"D_Zip", 146, 9, F::Text},
        {"D_Lcontact", 155, 20, F::Text},
        {"D_Fcontact", 175, 20, F::Text},
        {"D_Phone", 195, 10, F::Text},
        {"D_Fax", 205, 10, F::Text},
    }};
    return layout;
}

const RecordLayout& pidLayout()
{
    // The fixed "00" in 18-19 comes right before the 12-column SKU number in 20-31. Inventory in
    // 123 to 132 closes the 132-column record.
    static const RecordLayout layout{"PID", 132, {
        {"Type", 1, 3, F::Fixed, "PID"},
        {"UPC_Number", 4, 14, F::Number},
        {"SkuFill", 18, 2, F::Fixed, "00"},
        {"SKU_Number", 20, 12, F::Code},
        {"Description", 32, 40, F::Text},
        {"Pack", 72, 4, F::Code},
        {"Promo_Code", 76, 1, F::YesNoFlag},
        // Hundredths, or blanks for none: the writer gives the text.
        {"UnitOunces", 77, 6, F::AsIs},
        {"UnitOfMeasure", 83, 10, F::Text},
        {"Price_ClassDesc", 93, 6, F::Text},
        {"Filler", 99, 24, F::Fixed, "                        "},
        {"Inventory", 123, 10, F::Hundredths},
    }};
    return layout;
}

const RecordLayout& ridLayout()
{
    // The customer block runs from 4 to 155 and the chain block from 156 to 294. The chain's name,
    // address, city, state and zip fields use the same widths as the customer's.
    static const RecordLayout layout{"RID", 294, {
        {"Type", 1, 3, F::Fixed, "RID"},
        {"C_Number", 4, 8, F::Number},
        {"C_Number2", 12, 8, F::Number},
        {"C_Name", 20, 32, F::Text},
        {"C_Address1", 52, 32, F::Text},
        {"C_Address2", 84, 32, F::Text},
        {"C_City", 116, 24, F::Text},
        {"C_State", 140, 2, F::Text},
        {"C_Zip", 142, 9, F::Text},
        // Right-aligned or blank: the writer gives the text.
        {"C_ClassOfTrade", 151, 5, F::AsIs},
        {"Ch_Number", 156, 8, F::Number},
        {"Ch_Name", 164, 32, F::Text},
        {"Ch_Address1", 196, 32, F::Text},
        {"Ch_Address2", 228, 32, F::Text},
        {"Ch_City", 260, 24, F::Text},
        {"Ch_State", 284, 2, F::Text},
        {"Ch_Zip", 286, 9, F::Text},
    }};
    return layout;
}

const RecordLayout& ropLayout()
{
    // Amount (20 to 29) and Quantity (46 to 54) are both in hundredths, and Quantity ends the
    // 54-column record.
    static const RecordLayout layout{"ROP", 54, {
        {"Type", 1, 3, F::Fixed, "ROP"},
        {"C_Number", 4, 8, F::Number},
        {"C_Number2", 12, 8, F::Number},
        {"Amount", 20, 10, F::Hundredths},
        {"Filler", 30, 2, F::Fixed, "  "},
        {"SkuFill", 32, 2, F::Fixed, "00"},
        {"SKU_Number", 34, 12, F::Code},
        {"Quantity", 46, 9, F::Hundredths},
    }};
    return layout;
}

const RecordLayout& dcrLayout()
{
    // The three counts and two hundredths totals fill columns 20 to 68, and the 28-blank filler
    // pads the record to 96.
    static const RecordLayout layout{"DCR", 96, {
        {"Type", 1, 3, F::Fixed, "DCR"},
        {"QV_ID", 4, 8, F::Text},
        {"WeekEnding", 12, 8, F::DateYmd8},
        {"ttlUIR", 20, 8, F::Number},
        {"ttlROI", 28, 8, F::Number},
        {"ttlPCH", 36, 9, F::Number},
        {"ttlDollars", 45, 12, F::Hundredths},
        {"ttlQuantity", 57, 12, F::Hundredths},
        {"Filler", 69, 28, F::Fixed, "                            "},
    }};
    return layout;
}

}  // namespace mfrfiles::zr
