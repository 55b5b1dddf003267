/*
 * Defines the four MULTICAT file variants as function-local statics, so each accessor returns the
 * same object on every call and callers can compare variants by address. earlierScreenFile builds,
 * once, copies of three of them with four rules changed. dispatchProgramme maps a programme text
 * to a routine and a variant; dispatchEarlierProgramme reuses it, swaps in the earlier copies and
 * adds the smokeless tobacco case.
 */
#include "multicat/file_variant.h"

namespace multicat {

namespace {

// The cigarette file and the combined file share this header.
constexpr HeaderValues kCigaretteHeader{"CIGS", "W", "0001", "0000", "0001"};

}  // namespace

const FileVariant& cigarettesFile()
{
    // Fields not named here keep the defaults from FileVariant.
    static const FileVariant v{.name = "cigarette",
                               .programmeCode = "QV",
                               .extension = "QVM",
                               .header = kCigaretteHeader,
                               .category = CategoryRule::Cigarettes};
    return v;
}

const FileVariant& combinedFile()
{
    static const FileVariant v{.name = "combined",
                               .programmeCode = "QV",
                               .extension = "QVC",
                               .combinedSelection = true,
                               .header = kCigaretteHeader,
                               .category = CategoryRule::Combined};
    return v;
}

const FileVariant& pepsicoFile()
{
    static const FileVariant v{.name = "PEPSICO",
                               .programmeCode = "PI",
                               .extension = "PI",
                               .header = {"PI  ", "W", "0001", "0000", "0002"},
                               .unitField = UnitField::Pack,
                               .category = CategoryRule::PepsiCo,
                               .dollars = DollarRule::Sum,
                               .summaryDollars = true};
    return v;
}

const FileVariant& otherTobaccoFile()
{
    static const FileVariant v{.name = "combined other tobacco",
                               .programmeCode = "QV",
                               .extension = "TOB",
                               .combinedSelection = true,
                               .header = {"TOB ", "W", "0001", "0000", "0002"},
                               .category = CategoryRule::Combined,
                               .dollars = DollarRule::PriceOption,
                               .taxStateColumn = true,
                               .msaDescription = true,
                               .skipZeroUnitGroups = true,
                               .packUnits = true,
                               .altNumForAll = true,
                               .soldUpcNumericOnly = true};
    return v;
}

const FileVariant& earlierScreenFile(const FileVariant& base)
{
    // The lambda takes its argument by value, so the base statics are never changed.
    const auto earlier = [](FileVariant v) {
        v.shipperInStockAsItself = false;
        v.promotions = PromotionsRule::TaxCodeCounty;
        v.stateFromCity = true;
        v.skipZeroUnitGroups = true;
        return v;
    };
    static const FileVariant cigarettes = earlier(cigarettesFile());
    static const FileVariant combined = earlier(combinedFile());
    static const FileVariant pepsico = earlier(pepsicoFile());
    // Variants are matched by address; any other base, including otherTobaccoFile, gets the
    // cigarette copy.
    if (&base == &combinedFile())
        return combined;
    if (&base == &pepsicoFile())
        return pepsico;
    return cigarettes;
}

std::string programmeKey(std::string_view strProgramM)
{
    // substr stops at the end of the text, so "PI" gives "PI" and "PEPSICO: MULTICAT" gives
    // "PEPSICO:".
    return std::string(strProgramM.substr(0, 8));
}

Dispatch dispatchProgramme(std::string_view strProgramM, bool COMBINED_FILE)
{
    if (strProgramM == "Cigarettes: MULTICAT" || strProgramM == "MULTICAT: COMBINED FILE")
        return {Routine::Weekly, COMBINED_FILE ? &combinedFile() : &cigarettesFile()};
    const std::string key = programmeKey(strProgramM);
    // Any text starting with "PEPSICO" matches, for example "PEPSICO" alone or "PEPSICO:
    // MULTICAT".
    if (key.substr(0, 7) == "PEPSICO")
        return {Routine::Weekly, &pepsicoFile()};
    // The key is at most 8 characters, so any text starting with "M&M Mars" matches.
    if (key == "M&M Mars")
        return {Routine::MMMars, nullptr};
    // No match gives Routine::None with a null variant.
    return {};
}

Dispatch dispatchEarlierProgramme(std::string_view strProgramM, bool COMBINED_FILE)
{
    Dispatch d = dispatchProgramme(strProgramM, COMBINED_FILE);
    if (d.routine == Routine::Weekly) {
        // A Weekly dispatch always carries a variant, so dereferencing it here is valid.
        d.variant = &earlierScreenFile(*d.variant);
        return d;
    }
    // This is tested only when dispatchProgramme found no Weekly match; an M&M Mars or no-match
    // result falls through to it.
    if (strProgramM == "Smokeless Tobacco: MULTICAT")
        return {Routine::UsTobacco, nullptr};
    return d;
}

}  // namespace multicat
