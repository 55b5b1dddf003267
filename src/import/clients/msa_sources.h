#pragma once
// The tab-separated MSA files of three clients: the Morvath MSA_Sold.txt,
// the Drumlee and Palvero MSA_Sales.txt, and the MSA_OnHand.txt that all
// three screens read. Every line is split at its tabs with its apostrophes
// dropped; the three sales files differ in their fields and in the rules
// below, which one check walks (see msa_sales.h).

#include "import/engine/layout.h"
#include "import/engine/line_checks.h"
#include "import/engine/onhand_run.h"

#include <functional>
#include <string>
#include <string_view>

namespace importclients {

enum class MsaClient { Morvath, Drumlee, Palvero };

// The fields of a sales line, by their screen names.
struct MsaFields {
    std::string oNum, oDate, cNum, iNum, Qty, tPrice, dept, iDesc, qtyOnHand;
    int lineNumber = 0;  // in the file, from 1
};

// Where each field stands in a line (field numbers from 0; -1: not in the
// layout) and how the date is cut.
struct MsaLayout {
    int oNum = -1, oDate = -1, cNum = -1, iNum = -1, Qty = -1, tPrice = -1, dept = -1, iDesc = -1, qtyOnHand = -1;
    enum class DateCut {
        First10,      // its first ten characters
        BeforeBlank,  // up to its first blank (a time of day after it dropped)
    } dateCut = DateCut::First10;
};

// parseLine: the line split at its tabs, every field but the description
// without its outer blanks, the date cut.
MsaFields parseLine(std::string_view line, const MsaLayout& layout);

// The counts a sales check ends with; `fatal` counts the customers not
// found, which refuse the file only where the rules say so.
struct MsaCounts {
    int warnings = 0, fatal = 0, lines = 0;
};

struct MsaSalesRules {
    std::string fileName;     // in the import folder, found whatever the case of its letters
    std::string missingName;  // as the "not found" message names it
    importengine::Framing framing;
    std::string headingPrefix;  // a line whose oNum begins with it (any case) is a heading: no line at all
    MsaLayout layout;
    importengine::ItemKey itemKey = importengine::ItemKey::Message;
    bool blankAccount = false;  // an empty customer field is a finding of its own, told after the check
    // A customer not found refuses the whole file; otherwise the user is
    // asked and the posting leaves those lines out.
    bool customerRefusesFile = true;
    // The posting names the customer not found of every line, also of one
    // whose item is not found (which the check leaves alone).
    bool customerOfEveryPostedLine = false;
    bool lineTotal = false;     // tPrice is the line total: its sign sets the quantity's, price = total / quantity
    bool onHandColumn = false;  // qtyOnHand sets the item's on-hand quantity; the posting clears every item's first
    bool warningsFile = false;  // the findings but the item lines also go to a dated warnings file
    bool summaryLine = false;   // the log ends with the counts
    bool askToDelete = false;   // the closing box asks before the file is deleted
    std::string postingLog;     // the first line of the posting's log
    using Text = std::function<std::string(const MsaFields&)>;
    Text itemNotFound, itemNotNumeric, customerNotFound;
    // The titles of the refusal and of the warnings question.
    std::function<std::string(const MsaCounts&)> refusedTitle, warningsTitle;
};

// verifyMorvath / verifyDrumlee / verifyPALVERO and their postings.
MsaSalesRules msaSalesRules(MsaClient client);

// verifyMorvathInventory (verifyDrumleeInventory, verifyPALVEROInventory)
// and processMorvathInventory: the stock of every item set to 0, then each
// line's quantity added to its item found by the alternate number. With
// `suppressItemWarnings` the item and quantity lines are held back, still
// counted.
importengine::OnHandLayout msaOnHandLayout(bool suppressItemWarnings);

}  // namespace importclients
