/*
 * Checks sales lines against the masters. readCheckedLines cuts each raw record with the layout,
 * gives it a line number and hands the fields to checkSalesFields. That walks the fields in order,
 * finds the customer (directly, or from the last customer row when rules.customerRows is set) and
 * the item, and converts quantity, price, invoice and date. Each failure is written into Problems
 * through the rules' text callbacks. Only lines with no failing check are kept, with their
 * quantities summed into units.
 */
#include "import/engine/checked_sales.h"

#include "import/engine/field_cut.h"
#include "shell/trim.h"

namespace importengine {

namespace {

using CustomerKey = LineRules::CustomerKey;

// Changes f.customer in place, so later messages show the substituted value.
std::optional<std::int32_t> findCustomer(SalesFields& f, const LineRules& rules, const Masters& masters)
{
    // Aliases are applied in order to the same field, so with {A→B, B→C} a customer A ends as C.
    for (const auto& [from, to] : rules.customerAliases) {
        if (f.customer == from)
            f.customer = to;
    }
    // Any non-numeric customer becomes the rules' substitute before the lookup.
    if (!rules.nonNumericCustomer.empty() && !isNumber(f.customer))
        f.customer = rules.nonNumericCustomer;
    switch (rules.customerKey) {
    case CustomerKey::Phone:
        // Phone trims blanks before the lookup; PhoneAsIs below looks the text up untouched.
        return masters.customerByPhone(std::string(shell::trimBlanks(f.customer)));
    case CustomerKey::PhoneAsIs:
        return masters.customerByPhone(f.customer);
    case CustomerKey::Terms:
        return masters.customerByTerms(f.customer);
    case CustomerKey::AltNumber:
        return masters.customerByAlt(lookupKey(f.customer));
    case CustomerKey::Number:
        break;
    }
    // The Number key falls through to here; a non-numeric customer finds nothing.
    if (!isNumber(f.customer))
        return std::nullopt;
    return masters.customerByNumber(number(f.customer));
}

void blockOrWarn(Problems& p, bool blocks, std::string text)
{
    // A blocking check is recorded as an error, any other as a warning.
    if (blocks)
        p.error(std::move(text));
    else
        p.warning(std::move(text));
}

std::string statusText(const SalesFields& f, const LineRules& rules)
{
    // The rules' own status text, when given, replaces the default.
    if (rules.statusText)
        return rules.statusText(f);
    std::string s;
    // Non-empty fields are joined with single spaces, e.g. customer "12", quantity "3", item "55"
    // give "12 3 55".
    for (const std::string* part : {&f.customer, &f.label, &f.date, &f.quantity, &f.item, &f.description}) {
        if (!part->empty())
            s += (s.empty() ? "" : " ") + *part;
    }
    return s;
}

}  // namespace

CheckedLines readCheckedLines(const std::vector<std::string>& records, const SalesLayout& layout,
                              const LineRules& rules, const Masters& masters, std::string_view weekDate,
                              ImportPort& port, const std::vector<int>& numbers)
{
    std::vector<SalesFields> fields;
    fields.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        fields.push_back(cutSalesLine(records[i], layout, weekDate));
        fields.back().lineNumber = i < numbers.size() ? numbers[i] : static_cast<int>(i) + 1;
    }
    return checkSalesFields(std::move(fields), rules, masters, port, layout.name);
}


CheckedLines checkSalesFields(std::vector<SalesFields> records, const LineRules& rules, const Masters& masters,
                              ImportPort& port, const std::string& fileName)
{
    CheckedLines out;
    Problems& p = out.problems;
    // done counts every record, customer rows and passed-over items included, so progress reaches
    // total at the final step.
    std::int64_t done = 0;
    const auto total = static_cast<std::int64_t>(records.size());
    // Under customer rows: whether one was read yet, and the customer it found.
    bool customerRowRead = false;
    std::optional<std::int32_t> rowCustomer;
    for (auto& f : records) {
        if (++done % 4096 == 0)
            port.step(done, total);
        // A customer row only sets the customer for the lines after it; it is never staged itself.
        if (f.customerRow) {
            port.status(statusText(f, rules));
            customerRowRead = true;
            rowCustomer = findCustomer(f, rules, masters);
            if (!rowCustomer)
                p.fatalWarning(rules.customerNotFound(f));
            continue;
        }
        const ItemCode code = parseItemCode(f.item, rules.itemRule);
        // From here on messages show the item code in its shown form.
        f.item = code.shown;
        // Such lines are skipped silently: no status, no warning, no posting box.
        if (rules.passOverNonNumericItem && !code.value)
            continue;
        port.status(statusText(f, rules));
        bool good = true;
        SalesLine line;
        // A posting box is kept only when the rules supply postingBox and it returns one for this
        // check.
        const auto box = [&](LineRules::Check check) {
            if (!rules.postingBox)
                return;
            if (auto b = rules.postingBox(check, f))
                p.boxes.push_back(std::move(*b));
        };

        // Under customer rows every line takes the last row's customer, found or not.
        const auto customer = rules.customerRows ? rowCustomer : findCustomer(f, rules, masters);
        if (customer) {
            line.customer = *customer;
        } else if (rules.customerRows) {
            good = false;
            if (customerRowRead)
                p.note(rules.leftOut(f));
            else
                p.fatalWarning(rules.customerNotFound(f));
        } else {
            good = false;
            blockOrWarn(p, rules.customerBlocks, rules.customerNotFound(f));
            box(LineRules::Check::Customer);
        }

        // blank is true for an empty item or one of only spaces.
        const bool blank = f.item.find_first_not_of(' ') == std::string::npos;
        if (rules.itemKey == ItemKey::Message) {
            // The Message key looks up the shown text itself, with no numeric check.
            if (const auto item = masters.itemByMessage(f.item)) {
                line.item = *item;
            } else {
                good = false;
                p.warning(rules.itemNotFound(f));
                box(LineRules::Check::Item);
            }
        } else if (rules.zeroItemIsBlank && (blank || (code.value && *code.value == 0))) {
            // Blank or zero items are counted, not warned about.
            ++p.blankItems;
            good = false;
        } else if (code.value) {
            const auto item = rules.itemKey == LineRules::ItemKey::Upc ? masters.itemByUpc(*code.value)
                                                                       : masters.itemByNumber(*code.value);
            if (item) {
                line.item = *item;
                // The item's price1 is a starting price; when priceNotNumeric is set, the file's
                // price replaces it below.
                line.price = rules.priceFromItem ? masters.price1(*item) : 0.0;
                if (auto note = lastThreeWarning(code, rules.itemRule, f.lineNumber))
                    p.warning(std::move(*note));
            } else {
                good = false;
                p.warning(rules.itemNotFound(f));
                box(LineRules::Check::Item);
            }
        } else {
            good = false;
            p.warning(rules.itemNotNumeric(f));
            box(LineRules::Check::Item);
        }

        if (isNumber(f.quantity)) {
            line.quantity = number(f.quantity);
        } else {
            // badQuantityIsZero keeps the line (if nothing else failed) with its quantity left
            // unset; the warning is written either way.
            good = good && rules.badQuantityIsZero;
            p.warning(rules.quantityNotNumeric(f));
            box(LineRules::Check::Quantity);
        }

        // Supplying priceNotNumeric is what turns on reading invoice and price from the file.
        if (rules.priceNotNumeric) {
            line.invoice =
                isNumber(f.invoice) ? FieldReader({fileName, f.lineNumber}).wholeNumber("invoice", f.invoice) : 0;
            if (isNumber(f.price)) {
                line.price = number(f.price);
            } else {
                line.price = 0;
                p.warning(rules.priceNotNumeric(f));
                box(LineRules::Check::Price);
            }
        }

        if (platform::dates::isDate(f.date)) {
            line.date = dateOf(f.date);
        } else {
            good = false;
            blockOrWarn(p, rules.dateBlocks, rules.dateInvalid(f));
            box(LineRules::Check::Date);
        }

        if (good) {
            out.lines.push_back(line);
            // units sums only the lines that are kept.
            out.units += line.quantity;
        }
    }
    // A last step reports the full count, since the loop reports only every 4096 records.
    port.step(done, total);
    return out;
}

}  // namespace importengine
