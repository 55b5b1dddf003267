/*
 * Describes the fixed-width records of a MULTICAT file (HID header, BID item, SID customer, PUR
 * purchase and TOT trailer) as field lists. Each field has a 1-based start column and a width, and
 * each record's stated length equals its last column. SID, PUR and TOT each come in two shapes,
 * chosen by a flag. Both shapes are built on the first call, and every layout passes
 * mfrfiles::checkLayout before it is stored in its static. fieldOf finds a field by name.
 */
#include "multicat/multicat_layouts.h"

#include <stdexcept>
#include <string>

namespace multicat {

using mfrfiles::FieldSpec;
using mfrfiles::RecordLayout;
using F = mfrfiles::FieldFormat;

namespace {

// Fixed blank fields take their text from here.
std::string_view blanks(int width)
{
    // The widest filler, SID's Filler5, is 266 columns, so every filler fits; substr would cut a
    // larger width down to 300.
    static const std::string spaces(300, ' ');
    // The view points into a static string, so the layouts stored in statics can keep it;
    // blanks(18), for example, gives 18 spaces.
    return std::string_view(spaces).substr(0, static_cast<std::size_t>(width));
}

FieldSpec filler(std::string_view name, int column, int width)
{
    // A filler is a Fixed field whose text is exactly its width in spaces.
    return {name, column, width, F::Fixed, blanks(width)};
}

RecordLayout checked(RecordLayout layout)
{
    mfrfiles::checkLayout(layout);
    return layout;
}

// SID columns 1-193, the same in every file.
std::vector<FieldSpec> sidHead()
{
    // C_Zip starts at 185 and is 9 wide, so the head ends at column 193.
    return {
        {"Type", 1, 3, F::Fixed, "SID"},
        {"C_Number", 4, 8, F::Number},
        {"C_Number2", 12, 8, F::Number},
        filler("Filler1", 20, 8),
        {"C_Name", 28, 32, F::Text},
        filler("Filler2", 60, 8),
        {"Address", 68, 90, F::Text},
        {"C_City", 158, 25, F::Text},
        {"C_State", 183, 2, F::Text},
        {"C_Zip", 185, 9, F::Text},
    };
}

RecordLayout sid(bool taxState)
{
    std::vector<FieldSpec> fields = sidHead();
    // Both branches fill columns 194 to 211 (3+2+13 or 18), so ClassOfTrade starts at 212 in
    // either shape.
    if (taxState) {
        fields.push_back(filler("Filler3", 194, 3));
        fields.push_back({"TaxState", 197, 2, F::Text});
        fields.push_back(filler("Filler4", 199, 13));
    } else {
        fields.push_back(filler("Filler3", 194, 18));
    }
    fields.push_back({"ClassOfTrade", 212, 20, F::Text});
    // Columns 232 to 497 are blank, which puts Promotions at 498.
    fields.push_back(filler("Filler5", 232, 266));
    fields.push_back({"Promotions", 498, 1, F::YesNoFlag});
    fields.push_back(filler("Filler6", 499, 53));
    return checked({"SID", 551, std::move(fields)});
}

RecordLayout pur(bool withDollars)
{
    std::vector<FieldSpec> fields{
        {"Type", 1, 3, F::Fixed, "PUR"},
        {"C_Number", 4, 8, F::Number},
        {"C_Number2", 12, 8, F::Number},
        filler("Filler1", 20, 8),
        {"SKU_Number", 28, 14, F::Number},
        // The invoice columns belong to the layout; this writer sums a
        // week's lines and leaves them blank, but files read back may carry them.
        filler("Filler2", 42, 3),
        filler("Invoice_Number", 45, 8),
        filler("Filler3", 53, 22),
        filler("Invoice_Date", 75, 10),
        filler("Filler4", 85, 18),
        {"UnitsMeasure", 103, 3, F::Fixed, "001"},
        {"Units", 106, 11, F::Amount},
    };
    // The dollars pair covers columns 117 to 130, adding 14 columns to the record.
    if (withDollars) {
        fields.push_back({"DollarsMeasure", 117, 3, F::Fixed, "002"});
        fields.push_back({"Dollars", 120, 11, F::Amount});
    }
    // Without dollars, the record ends with Units (106 + 11 − 1 = 116).
    return checked({"PUR", withDollars ? 130 : 116, std::move(fields)});
}

RecordLayout tot(bool withDollars)
{
    std::vector<FieldSpec> fields{
        {"Type", 1, 3, F::Fixed, "TOT"},
        {"QV_ID", 4, 8, F::Text},
        {"WeekEnding", 12, 8, F::DateYmd8},
        {"ttlUIR", 20, 9, F::Number},
        {"ttlROI", 29, 9, F::Number},
        {"ttlPCH", 38, 9, F::Number},
        filler("Filler1", 47, 40),
        {"UnitsMeasure", 87, 3, F::Fixed, "001"},
        {"ttlQuantity", 90, 15, F::Amount},
    };
    // Without dollars, Filler2 blanks columns 105 to 122, so OnHandMeasure starts at 123 and the
    // record is 140 columns in both shapes.
    if (withDollars) {
        fields.push_back({"DollarsMeasure", 105, 3, F::Fixed, "002"});
        fields.push_back({"ttlDollars", 108, 15, F::Amount});
    } else {
        fields.push_back(filler("Filler2", 105, 18));
    }
    fields.push_back({"OnHandMeasure", 123, 3, F::Fixed, "003"});
    fields.push_back({"ttlOnHand", 126, 15, F::Amount});
    return checked({"TOT", 140, std::move(fields)});
}

}  // namespace

const RecordLayout& hidLayout()
{
    // The length 337 is Overwrite's single column, right after CreationDate's columns 329 to 336.
    static const RecordLayout layout = checked({"HID", 337, {
        {"Type", 1, 3, F::Fixed, "HID"},
        {"QV_ID", 4, 8, F::Text},
        {"MulticatID", 12, 4, F::Code},
        {"MulticatTest", 16, 1, F::Code},
        {"MulticatInterval", 17, 1, F::Code},
        {"WeekEnding", 18, 8, F::DateYmd8},
        {"D_Name", 26, 32, F::Text},
        {"Address", 58, 90, F::Text},
        {"D_City", 148, 25, F::Text},
        {"D_State", 173, 2, F::Text},
        {"D_Zip", 175, 9, F::Text},
        {"Country", 184, 3, F::Fixed, "USA"},
        {"D_Lcontact", 187, 20, F::Text},
        {"D_Fcontact", 207, 20, F::Text},
        filler("Filler1", 227, 5),
        {"D_Phone", 232, 10, F::Text},
        filler("Filler2", 242, 5),
        {"D_Fax", 247, 10, F::Text},
        filler("Filler3", 257, 60),
        {"measuresBID", 317, 4, F::Code},
        {"measuresSID", 321, 4, F::Code},
        {"measuresPUR", 325, 4, F::Code},
        {"CreationDate", 329, 8, F::DateYmd8},
        {"Overwrite", 337, 1, F::Code},
    }});
    return layout;
}

const RecordLayout& bidLayout()
{
    // The blank runs are separate fields of the file's layout that these
    // files leave empty.
    static const RecordLayout layout = checked({"BID", 261, {
        {"Type", 1, 3, F::Fixed, "BID"},
        {"UPC_Number", 4, 14, F::AsIs},
        {"SKU_Number", 18, 14, F::Number},
        {"Item_Desc", 32, 50, F::Text},
        {"Promo_Description", 82, 50, F::Text},
        {"Units", 132, 6, F::Number},
        {"Promo_Code", 138, 1, F::YesNoFlag},
        filler("Filler1", 139, 6),
        {"Category", 145, 6, F::Text},
        filler("Filler2", 151, 10),
        filler("Filler3", 161, 6),
        filler("Filler4", 167, 10),
        {"Component", 177, 1, F::Code},
        {"MSA_Promotion_Code", 178, 10, F::Text},
        filler("Filler5", 188, 14),
        filler("Filler6", 202, 2),
        filler("Filler7", 204, 4),
        filler("Filler8", 208, 2),
        filler("Filler9", 210, 38),
        {"OnHandMeasure", 248, 3, F::Fixed, "003"},
        {"Inventory", 251, 11, F::Amount},
    }});
    return layout;
}

const RecordLayout& sidLayout(bool taxStateColumn)
{
    // Both SID shapes are built on the first call, whichever flag it passes.
    static const RecordLayout plain = sid(false);
    static const RecordLayout withTaxState = sid(true);
    return taxStateColumn ? withTaxState : plain;
}

const RecordLayout& purLayout(bool withDollars)
{
    static const RecordLayout units = pur(false);
    static const RecordLayout dollars = pur(true);
    return withDollars ? dollars : units;
}

const RecordLayout& totLayout(bool withDollars)
{
    static const RecordLayout units = tot(false);
    static const RecordLayout dollars = tot(true);
    return withDollars ? dollars : units;
}

const FieldSpec& fieldOf(const RecordLayout& layout, std::string_view name)
{
    // The search is linear and returns the first field with that name.
    for (const FieldSpec& f : layout.fields)
        if (f.name == name)
            return f;
    // A missing name throws; for example, fieldOf(bidLayout(), "Dollars") throws, because BID has
    // no Dollars field.
    throw std::logic_error("record " + std::string(layout.name) + " has no field " + std::string(name));
}

}  // namespace multicat
