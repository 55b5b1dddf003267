#pragma once
// The kinds of MULTICAT file as data: what tells the cigarette file, the
// combined file, the PEPSICO file and the combined other-tobacco file apart.
// One extract and one writer serve them all and read their differences
// from here.

#include <string>
#include <string_view>

namespace multicat {

// The header values of the HID record that the report screen sets before a
// run (MulticatTest, the test flag, comes from the screen's option).
struct HeaderValues {
    std::string_view MulticatID;        // "CIGS", "PI  ", "TOB "
    std::string_view MulticatInterval;  // "W"
    std::string_view measuresBID;       // "0001"
    std::string_view measuresSID;       // "0000"
    std::string_view measuresPUR;       // "0001" units, "0002" units and dollars
};

// Where a BID record's unit count comes from.
enum class UnitField { Sticks, Pack };

// How a BID record's category code (columns 145-150) is found.
enum class CategoryRule {
    Cigarettes,  // always "003231"
    Combined,    // the item row's MSA_Category_Code, else by its Project_ID
    PepsiCo,     // MSA_Category_Code of the lookup item in Inventory
};

// The dollars of the PUR and TOT records.
enum class DollarRule {
    None,         // none written; the sums still reach the run's dollar total
    Sum,          // every group's price x quantity sum
    PriceOption,  // by msaIncludePrices: 2 none, 1 every group, other values
                  // the groups of items other than 'QV'
};

// Where a SID record's promotions flag (column 498) comes from.
enum class PromotionsRule {
    AuthorizedOnly,  // the customer's C_AuthorizedOnly; a customer not in the master: Y
    TaxCodeCounty,   // Y when the customer's taxcodecounty is not 0 or there is no
                     // customer row; N when it is 0 or has no value
};

struct FileVariant {
    std::string_view name;           // as the file is called in messages
    std::string_view programmeCode;  // "QV" or "PI": selection and writer code
    std::string_view extension;      // "QVM", "QVC", "PI", "TOB"
    bool combinedSelection = false;  // the items of 'QV', 'US' and 'OT'
    HeaderValues header;
    UnitField unitField = UnitField::Sticks;
    CategoryRule category = CategoryRule::Cigarettes;
    DollarRule dollars = DollarRule::None;
    bool taxStateColumn = false;      // SID columns 197-198 carry the customer's state
    bool msaDescription = false;      // a BID description from Inventory.MSA_Description first
    bool skipZeroUnitGroups = false;  // a PUR group whose units read 0.00 is neither
                                      // written nor counted
    bool summaryDollars = false;      // the run summary shows its dollars line

    // Extract rules of the other-tobacco file.
    bool packUnits = false;           // lines of code U of items other than 'QV'
                                      // are counted in packs (quantity / pack, price x pack)
    bool altNumForAll = false;        // altNumFlag keeps every item row on its plain
                                      // description (else only a shipper on hand)
    bool soldUpcNumericOnly = false;  // second item pass: a reference UPC only when
                                      // it is numeric, else the item's UPC

    // Rules of the earlier MULTICAT screen's copies (earlierScreenFile).
    bool shipperInStockAsItself = true;  // first item pass: a shipper reports itself,
                                         // else through its components like any code 3
    PromotionsRule promotions = PromotionsRule::AuthorizedOnly;
    bool stateFromCity = false;  // a blank state is taken from the end of the city
                                 // ("Springfield, IL"), the city keeping what comes before

    bool withDollars() const { return dollars != DollarRule::None; }
};

const FileVariant& cigarettesFile();  // yyyymmdd.QVM
const FileVariant& combinedFile();    // yyyymmdd.QVC
const FileVariant& pepsicoFile();     // yyyymmdd.PI
// The combined other-tobacco file, yyyymmdd.TOB, of the TOB report screen.
const FileVariant& otherTobaccoFile();

// The file of the earlier MULTICAT screen for a file of the report screen:
// the same file with the earlier rules (shippers in stock through their
// components, the promotions flag from the tax code, the state from the
// city, PUR records of no units left out).
const FileVariant& earlierScreenFile(const FileVariant& base);

// What O&K of the MULTICAT report screen starts for a programme text.
enum class Routine {
    None,        // nothing happens, and nothing is said
    Weekly,      // the weekly extract and the file writer of `variant`
    MMMars,      // the M&M Mars job, which runs by itself
    UsTobacco,   // the U.S. Tobacco file (the earlier screen only)
};

struct Dispatch {
    Routine routine = Routine::None;
    const FileVariant* variant = nullptr;
};

// strProgramM is the trimmed programme text; COMBINED_FILE, as the main menu
// set it, tells the combined file from the cigarette file. Comparisons are
// exact and case-sensitive; the first match wins.
Dispatch dispatchProgramme(std::string_view strProgramM, bool COMBINED_FILE);

// O&K of the earlier MULTICAT screen: as dispatchProgramme, with the
// earlier files, and "Smokeless Tobacco: MULTICAT" after the PEPSICO test
// for the U.S. Tobacco file.
Dispatch dispatchEarlierProgramme(std::string_view strProgramM, bool COMBINED_FILE);

// The first 8 characters of the programme text (the whole text when shorter).
std::string programmeKey(std::string_view strProgramM);

}  // namespace multicat
