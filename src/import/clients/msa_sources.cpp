/*
 * Turns one tab-separated MSA sales line into named fields according to a client's layout, and
 * builds each client's rules for the sales check and the layout of the shared on-hand file.
 * msaSalesRules picks one of three rule builders, which differ in file name, framing, column
 * positions, item key, whether a customer not found refuses the file, and the wording of messages
 * and titles. msaOnHandLayout starts from clientStockRules, shared with the comma clients, and
 * adds the MSA stock file's comment lines and trimming.
 */
#include "import/clients/msa_sources.h"

#include "import/clients/comma_sources.h"
#include "shell/trim.h"

namespace importclients {

using importengine::FieldSpec;

MsaFields parseLine(std::string_view line, const MsaLayout& layout)
{
    const std::vector<std::string> tabs = importengine::splitTabs(line, {.dropApostrophes = true});
    // A field number outside the split line, including -1 for a field the layout lacks, gives an
    // empty string.
    const auto field = [&](int n, bool trimmed = true) {
        if (n < 0 || static_cast<std::size_t>(n) >= tabs.size())
            return std::string();
        const std::string& text = tabs[static_cast<std::size_t>(n)];
        return trimmed ? std::string(shell::trimBlanks(text)) : text;
    };
    MsaFields f;
    f.oNum = field(layout.oNum);
    f.oDate = field(layout.oDate);
    // First10 keeps a shorter date whole. With BeforeBlank, a date followed by a blank and a time
    // keeps only the date; with no blank, find gives npos and the whole field stays.
    f.oDate = layout.dateCut == MsaLayout::DateCut::First10 ? f.oDate.substr(0, 10)
                                                             : f.oDate.substr(0, f.oDate.find(' '));
    f.cNum = field(layout.cNum);
    f.iNum = field(layout.iNum);
    f.Qty = field(layout.Qty);
    f.tPrice = field(layout.tPrice);
    // Department and description keep their outer blanks.
    f.dept = field(layout.dept, false);
    f.iDesc = field(layout.iDesc, false);
    f.qtyOnHand = field(layout.qtyOnHand);
    return f;
}

namespace {

std::string itemNotFoundQty(const MsaFields& f)
{
    return "Warning: Item Number " + f.iNum + " not found  QTY = " + f.Qty;
}

std::string nonNumericUpc(const MsaFields& f)
{
    return "Warning: NON NUMERIC Item Number " + f.iNum + " " + f.iDesc + " QTY = " + f.Qty;
}

std::string fatalCustomer(const MsaFields& f) { return "FATAL ERROR: Customer " + f.cNum + " not found"; }

// "warnings / fatal": 3 warnings and 1 fatal give "3 / 1".
std::string counts(const MsaCounts& c) { return std::to_string(c.warnings) + " / " + std::to_string(c.fatal); }

MsaSalesRules morvath()
{
    MsaSalesRules r;
    r.fileName = "MSA_Sold.txt";
    r.missingName = "msa_sold.txt";
    r.headingPrefix = "SONUM";
    r.layout = {.oNum = 0, .oDate = 1, .cNum = 2, .iNum = 3, .Qty = 4, .tPrice = 5};
    r.itemKey = importengine::ItemKey::Message;
    r.lineTotal = true;
    r.customerRefusesFile = false;
    r.customerOfEveryPostedLine = true;
    r.postingLog = "ADD SALES RECORDS: Processing occurring ...";
    // With the Message key, checkMsaSales never calls itemNotNumeric, so both texts read the same.
    r.itemNotFound = r.itemNotNumeric = itemNotFoundQty;
    r.customerNotFound = [](const MsaFields& f) { return "ERROR: Customer " + f.cNum + " not found"; };
    // No customer errors are written as nothing at all.
    r.warningsTitle = [](const MsaCounts& c) {
        return "Data Import Warnings: " + std::to_string(c.warnings) + " / " +
               (c.fatal != 0 ? std::to_string(c.fatal) : std::string());
    };
    return r;
}

MsaSalesRules drumlee()
{
    MsaSalesRules r;
    r.fileName = "MSA_Sales.txt";
    r.missingName = "msa_sales.txt";
    // Four header lines and two record prefixes go to recordLines, which decides which lines count
    // as records.
    r.framing.headerLines = 4;
    r.framing.recordPrefixes = {"Cigaret", "Tobacco"};
    r.layout = {.oNum = 5, .oDate = 6, .cNum = 3, .iNum = 1, .Qty = 4, .tPrice = 7, .dept = 0, .iDesc = 2,
                .dateCut = MsaLayout::DateCut::BeforeBlank};
    r.itemKey = importengine::ItemKey::Upc;
    // Drumlee keeps the default that a customer not found refuses the whole file.
    r.blankAccount = r.warningsFile = r.askToDelete = true;
    r.postingLog = "VALIDATION: Processing occurring ...";
    r.itemNotFound = itemNotFoundQty;
    r.itemNotNumeric = nonNumericUpc;
    r.customerNotFound = fatalCustomer;
    r.refusedTitle = [](const MsaCounts& c) { return "Data Import Warnings: " + counts(c); };
    r.warningsTitle = [](const MsaCounts& c) {
        return "Data Import Warnings: " + std::to_string(c.warnings) + " / Fatal Warnings = " + std::to_string(c.fatal);
    };
    return r;
}

MsaSalesRules palvero()
{
    MsaSalesRules r;
    r.fileName = "MSA_Sales.txt";
    r.missingName = "msa_sales.txt";
    r.layout = {.oNum = 0, .oDate = 1, .cNum = 2, .iNum = 3, .Qty = 4, .tPrice = 7, .dept = 6, .iDesc = 5,
                .qtyOnHand = 8, .dateCut = MsaLayout::DateCut::BeforeBlank};
    r.itemKey = importengine::ItemKey::Upc;
    r.onHandColumn = r.warningsFile = r.summaryLine = r.askToDelete = true;
    r.postingLog = "VALIDATION: Processing occurring ...";
    r.itemNotFound = [](const MsaFields& f) {
        return "Warning: Item Number " + f.iNum + " " + f.iDesc + " not found  QTY = " + f.Qty;
    };
    r.itemNotNumeric = nonNumericUpc;
    r.customerNotFound = fatalCustomer;
    // One text serves both boxes: 2 warnings, 1 fatal and 40 lines give "Warnings/Fatal/Total
    // Lines: 2 / 1 / 40".
    r.refusedTitle = r.warningsTitle = [](const MsaCounts& c) {
        return "Warnings/Fatal/Total Lines: " + counts(c) + " / " + std::to_string(c.lines);
    };
    return r;
}

}  // namespace

MsaSalesRules msaSalesRules(MsaClient client)
{
    switch (client) {
    case MsaClient::Morvath: return morvath();
    case MsaClient::Drumlee: return drumlee();
    case MsaClient::Palvero: return palvero();
    }
    // Reached only for a value outside the three named clients, which then gets Morvath's rules.
    return morvath();
}

importengine::OnHandLayout msaOnHandLayout(bool suppressItemWarnings)
{
    importengine::StockRules r = clientStockRules();
    // Lines beginning with PARTN, in any case, are comment lines, which passes over the file's
    // heading.
    r.framing.commentPrefix = "PARTN";
    r.framing.commentCaseless = true;
    r.itemKey = importengine::ItemKey::Message;
    r.trimFields = r.skipEmptyQuantity = true;
    r.quietWarnings = suppressItemWarnings;
    importengine::OnHandLayout l{"MSA_OnHand.txt", FieldSpec::tab(0), FieldSpec::tab(1), true, false, std::nullopt};
    l.rules = std::move(r);
    return l;
}

}  // namespace importclients
