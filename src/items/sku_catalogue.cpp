#include "items/sku_catalogue.h"

#include "items/item_numbers.h"
#include "shell/trim.h"

#include <charconv>
#include <cmath>

namespace items {

using platform::MessageRequest;
using platform::Value;

namespace {

bool present(const Value& v) { return !v.isNull() && !v.isEmpty(); }

// A box read as a whole number, halves to even; nothing when it is no
// number or out of the 32-bit range.
std::optional<std::int32_t> wholeNumber(std::string_view text)
{
    const auto number = platform::numbers::parse(text);
    if (!number)
        return std::nullopt;
    try {
        return platform::numbers::toInt32(*number);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

}  // namespace

SkuRow skuRowFrom(const platform::Row& row)
{
    auto get = [&](const char* name) {
        const Value* v = row.find(name);
        return v ? *v : Value::null();
    };
    return {get("UPC_Number"), get("description"),  get("pack"),         get("size"),
            get("casecount"),  get("cig_sticks"),   get("item_number"),  get("item_message"),
            get("project_Identifier"), get("MSA_Category_Code")};
}

SkuCatalogue::SkuCatalogue(const std::filesystem::path& file) : db_(file, platform::Database::Mode::ReadOnly) {}

std::optional<SkuRow> SkuCatalogue::findByUpc(std::int64_t upc)
{
    const auto row = db_.queryFirst("SELECT * FROM Inventory WHERE UPC_Number = ? ORDER BY rowid",
                                    {Value(static_cast<double>(tenDigitForm(upc)))});
    if (!row)
        return std::nullopt;
    return skuRowFrom(*row);
}

namespace {
constexpr std::int64_t kTenDigits = 10'000'000'000;
}

std::int64_t tenDigitForm(std::int64_t upc)
{
    if (upc < kTenDigits)
        return upc;
    return (upc / 10) % kTenDigits;
}

namespace {

// The first item (lowest rowid) whose stored code is the scanned `upc`, with
// the columns asked for. Stored in the ten-digit form (the catalogue adds)
// or as scanned (items added before, or absent from the catalogue). A stored
// code is the scanned one when the two are the same number or one of them is
// the other's ten-digit form; two long codes are never compared by their
// ten-digit forms alone (codes that differ only in a check digit, or an
// EAN-13 in its first digit, are other products).
std::optional<platform::Row> firstHolder(platform::Database& main, std::int64_t upc, const std::string& columns)
{
    const std::int64_t ten = tenDigitForm(upc);
    if (ten != upc)
        return main.queryFirst("SELECT " + columns +
                                   " FROM Inventory WHERE Upc_Number = ? OR Upc_Number = ? ORDER BY rowid",
                               {Value(static_cast<double>(upc)), Value(static_cast<double>(ten))});
    return main.queryFirst("SELECT " + columns +
                               " FROM Inventory WHERE Upc_Number = ? OR "
                               "(Upc_Number >= ? AND CAST(Upc_Number / 10 AS INTEGER) % ? = ?) ORDER BY rowid",
                           {Value(static_cast<double>(upc)), Value(static_cast<double>(kTenDigits)),
                            Value(static_cast<long long>(kTenDigits)), Value(static_cast<long long>(upc))});
}

// A UPC-A's check digit is right: with three times each digit in an odd
// place of the twelve (the first, the third, ...), the digits add up to a
// multiple of ten.
bool upcACheckDigitRight(std::int64_t upc)
{
    int sum = 0;
    for (int place = 12; place >= 1; --place, upc /= 10)
        sum += static_cast<int>(upc % 10) * (place % 2 == 1 ? 3 : 1);
    return sum % 10 == 0;
}

// A scanned number is a UPC-A of number system 0 (the kind the catalogue
// keeps) with its check digit right: twelve digits whose leading 0 the
// number has lost, so eleven.
bool systemZeroUpcA(double scanned)
{
    return scanned >= static_cast<double>(kTenDigits) && scanned < static_cast<double>(10 * kTenDigits) &&
           scanned == std::floor(scanned) && upcACheckDigitRight(static_cast<std::int64_t>(scanned));
}

// The first item (lowest rowid) that the single add made from the scanned
// code: it recorded the code among the item's further UPCs (Inventory_UPC)
// and stored its ten-digit form. A further UPC recorded for another reason
// (a vendor's code from a purchase-order sheet) is not a code the item holds
// in its ten-digit form, and finds nothing here.
std::optional<platform::Row> itemMadeFromCode(platform::Database& main, double scanned)
{
    // Only a code of more than ten digits differs from its ten-digit form.
    if (scanned < static_cast<double>(kTenDigits) || scanned >= 1e18 || scanned != std::floor(scanned))
        return std::nullopt;
    const double ten = static_cast<double>(tenDigitForm(static_cast<std::int64_t>(scanned)));
    return main.queryFirst("SELECT Inventory.rowid FROM Inventory_UPC JOIN Inventory "
                           "ON Inventory.Item_Number = Inventory_UPC.Item_Number "
                           "WHERE Inventory_UPC.UPC_Number = ? AND Inventory.Upc_Number = ? ORDER BY Inventory.rowid",
                           {Value(scanned), Value(ten)});
}

// The first item (lowest rowid) holding the ten-digit form `ten` without a
// record of the code it was made from: an item that has one is found by
// that code alone, and the form, which has lost the number system, would
// find it by a look-alike of another system (023456789015 for an item made
// from 723456789014).
std::optional<platform::Row> unrecordedHolder(platform::Database& main, std::int64_t ten)
{
    return main.queryFirst("SELECT rowid FROM Inventory WHERE Upc_Number = ? AND NOT EXISTS (SELECT 1 "
                           "FROM Inventory_UPC WHERE Inventory_UPC.Item_Number = Inventory.Item_Number AND "
                           "Inventory_UPC.UPC_Number >= ? AND "
                           "CAST(Inventory_UPC.UPC_Number / 10 AS INTEGER) % ? = Inventory.Upc_Number) ORDER BY rowid",
                           {Value(static_cast<double>(ten)), Value(static_cast<double>(kTenDigits)),
                            Value(static_cast<long long>(kTenDigits))});
}

}  // namespace

std::optional<UpcHolder> itemHoldingUpc(platform::Database& main, std::int64_t upc)
{
    const auto row = firstHolder(main, upc, "Item_Number, Description");
    if (!row)
        return std::nullopt;
    return UpcHolder{row->at(0).toInt32(), row->at(1).textOr()};
}

std::optional<std::int64_t> scannedItemRowid(platform::Database& main, double scanned)
{
    const auto holding = [&](double code) {
        return main.queryFirst("SELECT rowid FROM Inventory WHERE Upc_Number = ? ORDER BY rowid", {Value(code)});
    };
    auto row = holding(scanned);
    if (!row)
        row = itemMadeFromCode(main, scanned);
    if (!row && systemZeroUpcA(scanned))
        row = unrecordedHolder(main, tenDigitForm(static_cast<std::int64_t>(scanned)));
    if (!row)
        return std::nullopt;
    return row->at(0).toInt64();
}

platform::FieldValues catalogueItemBase()
{
    return {{"Sales_Category", Value(kNewItemSalesCategory)}, {"Price_Class", Value(kNewItemPriceClass)}};
}

std::string programmeCode(std::string_view text)
{
    return std::string(shell::trimBlanks(shell::trimBlanks(text).substr(0, 2)));
}

UpcEntry readUpcEntry(std::string_view text)
{
    UpcEntry e;
    const std::string_view typed = shell::trimBlanks(text);
    if (typed.empty())
        return e;
    std::string_view digits = typed;
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (typed.find_first_not_of("0123456789") != std::string_view::npos || digits.size() > 15) {
        e.kind = UpcEntry::Kind::Refused;
        e.refusal = {"Please enter a UPC number of up to 15 digits (or '0').", "Invalid UPC"};
        return e;
    }
    std::from_chars(digits.data(), digits.data() + digits.size(), e.upc);
    e.kind = e.upc == 0 ? UpcEntry::Kind::NoUpc : UpcEntry::Kind::Upc;
    return e;
}

ScanResult scanUpc(platform::Database& main, SkuCatalogue& catalogue, const UpcEntry& entry)
{
    ScanResult r;
    if (entry.kind == UpcEntry::Kind::NoUpc) {
        r.itemsPerUnit = "1";
        return r;
    }
    if (const auto holder = itemHoldingUpc(main, entry.upc)) {
        r.itemFound = MessageRequest{"Item found: " + holder->description, {}};
        return r;
    }
    r.sku = catalogue.findByUpc(entry.upc);
    if (r.sku) {
        r.description = r.sku->description.textOr();
        r.itemsPerUnit = r.sku->pack.textOr();
        r.price = "0";
    } else {
        r.itemsPerUnit = "1";
    }
    return r;
}

std::optional<SingleAddRefusal> validateSingleAdd(const SingleAddInput& input)
{
    if (shell::trimBlanks(input.description).empty())
        return SingleAddRefusal{{"Please enter a description", "Invalid description"}, SingleAddBox::Description};
    // A count of items is a whole number from 0 up; the field holds 32 bits.
    const auto units = wholeNumber(input.itemsPerUnit);
    if (!units || *units < 0)
        return SingleAddRefusal{{"Please enter a valid Items Per Unit (or '1')", "Invalid Items/Unit"},
                                SingleAddBox::ItemsPerUnit};
    if (!platform::numbers::isNumeric(input.price))
        return SingleAddRefusal{{"Please enter a valid price (or '0')", "Invalid Price"}, SingleAddBox::Price};
    return std::nullopt;
}

MessageRequest noFreeNumberMessage(std::int64_t start)
{
    return {"No item number is free above " + std::to_string(start) + ".", "Item Number"};
}

SingleAddResult addSingleItem(platform::Database& main, std::int64_t start, const SingleAddInput& input)
{
    SingleAddResult result;
    platform::FieldValues fields = catalogueItemBase();
    fields.emplace_back("Description", Value(std::string(input.description)));
    // A product of the catalogue is stored under the catalogue's UPC, as the
    // grid add stores it; another UPC as it was scanned.
    const bool catalogueUpc = input.sku && present(input.sku->upc);
    if (catalogueUpc)
        fields.emplace_back("Upc_Number", input.sku->upc);
    else if (input.upc)
        fields.emplace_back("Upc_Number", Value(static_cast<double>(*input.upc)));
    // The catalogue's form has lost the scanned code's number system and
    // check digit: the code scanned is recorded among the item's further
    // UPCs, by which a scan of it finds the item (scannedItemRowid).
    std::optional<double> madeFrom;
    if (catalogueUpc && input.upc &&
        !(input.sku->upc.isNumeric() && input.sku->upc.toDouble() == static_cast<double>(*input.upc)))
        madeFrom = static_cast<double>(*input.upc);
    if (input.sku) {
        if (present(input.sku->size))
            fields.emplace_back("Size", input.sku->size);
        if (present(input.sku->pack))
            fields.emplace_back("Pack", input.sku->pack);
    }
    fields.emplace_back("Cig_Sticks", Value(*wholeNumber(input.itemsPerUnit)));
    fields.emplace_back("MSA_Category_Code", Value(std::string(shell::trimBlanks(input.msaCode))));
    fields.emplace_back("Project_Identifier", Value(programmeCode(input.project)));
    fields.emplace_back("Price1", Value(*platform::numbers::parse(input.price)));

    platform::Transaction tx(main);
    if (const auto holder = input.upc ? itemHoldingUpc(main, *input.upc) : std::nullopt) {
        result.refusal = MessageRequest{"Item found: " + holder->description, {}};
        result.upcTaken = true;
        return result;
    }
    result.number = createItemAtNextFree(main, start, fields);
    if (!result.number) {
        result.refusal = noFreeNumberMessage(start);
        return result;
    }
    if (madeFrom)
        platform::insertRow(main, "Inventory_UPC",
                            {{"Item_Number", Value(*result.number)}, {"UPC_Number", Value(*madeFrom)}});
    tx.commit();
    return result;
}

}  // namespace items
