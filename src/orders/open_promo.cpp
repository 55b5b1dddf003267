/*
 * Builds the entries of the open stock promotion chooser from the open promotion rows and turns a
 * chosen entry back into a promotion number and text. openPromoList writes each entry as the item
 * number zero-padded to six digits, a colon and the promotion text, and openPromoChosen reads the
 * number back from those first six characters, so both depend on that width.
 */
#include "orders/open_promo.h"

#include "orders/row_values.h"
#include "shell/format_routines.h"

namespace orders {

OpenPromoList openPromoList(const std::vector<platform::Row>& openPromo, std::int64_t promoCode,
                            std::int64_t currentPromoNumber)
{
    OpenPromoList list;
    // An empty set or promotion code 3 gives the single disabled "N/A" entry, with selected left
    // at index 0.
    if (openPromo.empty() || promoCode == 3) {
        list.entries = {kPromotionNotApplicable};
        list.enabled = false;
        return list;
    }
    list.entries = {kNoPromotion};
    for (const platform::Row& r : openPromo) {
        const double number = numberOf(r, "Item_Number");
        // selected takes the index the entry is about to get, which is entries.size() before the
        // push: with "None" at index 0, the first promotion is index 1.
        if (number == static_cast<double>(currentPromoNumber))
            list.selected = static_cast<int>(list.entries.size());
        // The cast truncates toward zero before padding, so an Item_Number of 7.9 shows as 000007.
        const platform::Value whole(static_cast<long long>(number));
        list.entries.push_back(shell::ZeroPad(whole, 6) + ": " + textOf(r, "OpenPromotion"));
    }
    return list;
}

std::optional<OpenPromoChoice> openPromoChosen(const std::string& entry, const std::vector<platform::Row>& openPromo)
{
    if (entry == kNoPromotion || entry == kPromotionNotApplicable)
        return std::nullopt;
    // Only the first six characters are parsed; an entry shorter than that is parsed whole,
    // because substr stops at its end.
    const auto number = platform::numbers::parse(entry.substr(0, 6));
    if (!number)
        return std::nullopt;
    OpenPromoChoice choice;
    choice.number = platform::numbers::toInt32(*number);
    for (const platform::Row& r : openPromo)
        if (numberOf(r, "Item_Number") == choice.number) {
            choice.text = textOf(r, "OpenPromotion");
            break;
        }
    return choice;
}

}  // namespace orders
