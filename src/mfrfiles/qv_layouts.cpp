/*
 * Defines the five fixed-width layouts of the QV weekly file, each built once as a function-local
 * static and returned by reference. In every layout, each field starts where the one before ends,
 * and the widths add up to the record length. formatRecord walks these fields to build a line, so
 * column, width and format here decide every character written.
 */
#include "mfrfiles/qv_layouts.h"

namespace mfrfiles::qv {

using F = FieldFormat;

const RecordLayout& didLayout()
{
    static const RecordLayout layout{"DID", 214, {
        {"Type", 1, 3, F::Fixed, "DID"},
        {"QV_ID", 4, 8, F::Text},
        {"Overwrite", 12, 4, F::AsIs},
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

const RecordLayout& uirLayout()
{
    static const RecordLayout layout{"UIR", 132, {
        {"Type", 1, 3, F::Fixed, "UIR"},
        {"UPC_Number", 4, 10, F::Upc10},
        {"Filler", 14, 4, F::Fixed, "    "},
        {"SKU_Number", 18, 12, F::Code},
        {"Item_Desc", 30, 40, F::Text},
        {"Sticks", 70, 4, F::Code},
        {"Promo_Code", 74, 1, F::YesNoFlag},
        {"Promo_Description", 75, 48, F::Text},
        {"Inventory", 123, 10, F::Amount},
    }};
    return layout;
}

const RecordLayout& roiLayout()
{
    static const RecordLayout layout{"ROI", 150, {
        {"Type", 1, 3, F::Fixed, "ROI"},
        {"C_Number", 4, 8, F::Number},
        {"C_Number2", 12, 8, F::Number},
        {"C_Name", 20, 32, F::Text},
        {"C_Address1", 52, 32, F::Text},
        {"C_Address2", 84, 32, F::Text},
        {"C_City", 116, 24, F::Text},
        {"C_State", 140, 2, F::Text},
        {"C_Zip", 142, 9, F::Text},
    }};
    return layout;
}

const RecordLayout& pchLayout()
{
    static const RecordLayout layout{"PCH", 54, {
        {"Type", 1, 3, F::Fixed, "PCH"},
        {"C_Number", 4, 8, F::Number},
        {"C_Number2", 12, 8, F::Number},
        {"UPC_Number", 20, 10, F::Upc10},
        {"Filler", 30, 4, F::Fixed, "    "},
        {"SKU_Number", 34, 12, F::Code},
        {"SumOfQuantity_Shipped", 46, 9, F::Amount},
    }};
    return layout;
}

const RecordLayout& ttlLayout()
{
    static const RecordLayout layout{"TTL", 96, {
        {"Type", 1, 3, F::Fixed, "TTL"},
        {"QV_ID", 4, 8, F::Text},
        {"WeekEnding", 12, 8, F::DateYmd8},
        {"ttlUIR", 20, 8, F::Number},
        {"ttlROI", 28, 8, F::Number},
        {"ttlPCH", 36, 9, F::Number},
        {"ttlQuantity", 45, 12, F::Amount},
        {"Dollars1", 57, 10, F::Fixed, "0000000.00"},
        {"Dollars2", 67, 10, F::Fixed, "0000000.00"},
        {"Dollars3", 77, 10, F::Fixed, "0000000.00"},
        {"Dollars4", 87, 10, F::Fixed, "0000000.00"},
    }};
    return layout;
}

}  // namespace mfrfiles::qv
