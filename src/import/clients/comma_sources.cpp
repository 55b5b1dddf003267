#include "import/clients/comma_sources.h"

namespace importclients {

using importengine::FieldSpec;
using importengine::LineRules;
using importengine::Problems;
using importengine::SalesFields;
using F = FieldSpec;

importengine::SalesSource commaSalesSource(CommaClient client)
{
    const bool perrow = client == CommaClient::Perrow;
    importengine::SalesSource s;
    s.fileName = perrow ? "sales.csv" : "sales.txt";
    auto& l = s.layout;
    l.name = s.fileName;
    l.promotion = F::fixed("0");
    l.dateForm = importengine::DateForm::UpToBlank;
    if (perrow) {
        l.framing.commentPrefix = ";";
        // A line that holds nothing, or only commas and blanks (a
        // spreadsheet's empty row), is no sales line: passed over, where its
        // empty customer would refuse the whole file.
        l.framing.skipBlankLines = true;
        l.invoice = F::csv(0);
        l.date = l.label = F::csv(1);
        l.customer = F::csv(2);
        l.item = F::csv(3);
        l.quantity = F::csv(4);
        l.price = F::csv(5);
    } else {
        l.invoice = F::fixed("0");
        l.date = l.label = F::csv(0);
        l.customer = F::csv(1);
        l.item = F::csv(2);
        l.quantity = F::csv(3);
        l.price = F::csv(4);
    }

    LineRules r;
    r.customerKey = perrow ? LineRules::CustomerKey::AltNumber : LineRules::CustomerKey::Number;
    r.itemKey = importengine::ItemKey::Message;
    r.customerBlocks = true;  // an invalid date is a warning
    r.describedErrors = true;
    r.statusText = [perrow](const SalesFields& f) {
        return "Transaction " + (perrow ? f.invoice : f.customer) + " " + f.label;
    };
    r.customerNotFound = [](const SalesFields& f) { return "ERROR: Customer " + f.customer + " not found"; };
    r.itemNotFound = [](const SalesFields& f) {
        return "Warning: Item Number " + f.item + " not found  QTY = " + f.quantity;
    };
    r.itemNotNumeric = r.itemNotFound;  // the alternate number is a text: never asked
    r.quantityNotNumeric = [](const SalesFields& f) {
        return "Warning: Non-numeric qty will not be processed  Item: " + f.item + "  Qty: " + f.quantity;
    };
    r.priceNotNumeric = [](const SalesFields& f) {
        return "Warning: Non-numeric price will be set to zero  Item: " + f.item + "  Price: " + f.price;
    };
    r.dateInvalid = [](const SalesFields& f) {
        return "Warning: Invalid Date will not be processed  Item: " + f.item + "  Date: " + f.date;
    };
    // A customer not found refuses the file before anything is posted; only
    // the warnings come back as boxes once the user chose to go on.
    r.postingBox = [](LineRules::Check check, const SalesFields& f) -> std::optional<Problems::Box> {
        switch (check) {
        case LineRules::Check::Customer:
            return std::nullopt;
        case LineRules::Check::Item:
            return Problems::Box{"Warning: Item Number " + f.item + " not found ", "ITEM NOT FOUND"};
        case LineRules::Check::Quantity:
            return Problems::Box{"Warning: Non-numeric qty will not be processed.  Item: " + f.item + "  Qty: " +
                                     f.quantity,
                                 "INVALID QUANTITY"};
        case LineRules::Check::Price:
            return Problems::Box{"Warning: Non-numeric price will be set to zero.  Item: " + f.item + "  Price: " +
                                     f.price,
                                 "INVALID PRICE - SET To ZERO"};
        case LineRules::Check::Date:
            return Problems::Box{"Warning: Invalid Date will not be processed.  Item: " + f.item + "  Date: " + f.date,
                                 "INVALID DATE"};
        }
        return std::nullopt;
    };
    s.lineRules = std::move(r);
    // The lines were checked against the masters one by one. The file is
    // claimed for the run, and one whose lines the sales record holds already
    // (a run stopped after its commit, a file that could not be deleted) is
    // posted again only when the user says so.
    s.checks = {importengine::StagedCheck::NotAlreadyPosted};
    s.claimFile = true;
    return s;
}

importengine::StockRules clientStockRules()
{
    importengine::StockRules r;
    r.addQuantities = true;
    r.describedErrors = true;
    r.reportNotFound = true;
    r.quantityBoxTitle = "INVALID QTY";
    r.itemNotFound = [](auto& item, auto&, auto& qty) {
        return "Warning: Item Number " + item + " not found  QTY= " + qty;
    };
    r.itemNotNumeric = r.itemNotFound;
    r.quantityNotNumeric = [](auto& item, auto&, auto& qty) {
        return "Warning: Non-numeric qty will be set to zero  Item: " + item + "  Qty: " + qty;
    };
    return r;
}

importengine::OnHandLayout commaOnHandLayout(CommaClient client)
{
    const bool perrow = client == CommaClient::Perrow;
    importengine::StockRules r = clientStockRules();
    if (perrow)
        r.framing.commentPrefix = ";";
    r.itemKey = importengine::ItemKey::Message;
    importengine::OnHandLayout l{perrow ? "inv.csv" : "inv.txt", F::csv(0), F::csv(1), true, false, std::nullopt};
    l.rules = std::move(r);
    return l;
}

}  // namespace importclients
