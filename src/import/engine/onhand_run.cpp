/*
 * Replaces every inventory item's on-hand stock with the quantities from an import file or a
 * worksheet. runOnHandImport reads and checks the whole source before changing anything. A layout
 * without StockRules goes through plainStock, which throws on a line that does not convert. A
 * layout with rules goes through cutStock or sheetStock and then checkedStock, which turns bad
 * lines into collected Problems. Only after that does one transaction clear every item's on-hand
 * and set or add each accepted quantity; the layout functions supply each source's columns,
 * options and texts.
 */
#include "import/engine/onhand_run.h"

#include "import/engine/field_cut.h"
#include "import/engine/import_files.h"
#include "platform/database.h"
#include "import/engine/dispatch.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/table_writes.h"
#include "shell/trim.h"

#include <unordered_set>
#include <vector>

namespace importengine {

namespace {

struct StockLine {
    std::int32_t item = 0;
    double quantity = 0;
};

// The lines of a checking source that apply, their problems collected.
struct StockFields {
    // These are the raw texts before any conversion. lineNumber is the file line, or sheet row,
    // that messages name.
    std::string item, description, quantity;
    int lineNumber = 0;
};

std::vector<StockFields> cutStock(const std::vector<std::string>& lines, const OnHandLayout& layout)
{
    const StockRules& r = *layout.rules;
    std::vector<StockFields> out;
    std::vector<int> numbers;
    // recordLines groups lines into records by the framing, for example two lines per record under
    // twoLineRecords, and `numbers` gives each record's line number for messages.
    const auto records = recordLines(lines, r.framing, &numbers);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& line = records[i];
        if (r.skipEmptyLines && line.empty())
            continue;
        // A line without a comma throws InvalidProcedureCall (error 5), which stops the whole run.
        if (r.lineNeedsComma && line.find(',') == std::string::npos)
            throw platform::Error(platform::err::InvalidProcedureCall);
        const RecordText record(line);
        StockFields f{cutField(record, layout.item, {}), cutField(record, r.description, {}),
                      cutField(record, layout.quantity, {}), numbers[i]};
        // Only the item and the quantity are trimmed, so under trimFields a quantity of blanks
        // alone counts as empty in the test below.
        if (r.trimFields) {
            f.item = std::string(shell::trimBlanks(f.item));
            f.quantity = std::string(shell::trimBlanks(f.quantity));
        }
        if (r.skipEmptyQuantity && f.quantity.empty())
            continue;
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<StockFields> sheetStock(const platform::SheetRows& rows, const StockRules& r)
{
    // Row 0 holds the headings, which is why data rows start at 1 and a row's number is i + 1.
    const std::size_t item = platform::headingColumn(rows, r.itemHeading, r.sheet);
    const std::size_t quantity = platform::headingColumn(rows, r.quantityHeading, r.sheet);
    std::vector<StockFields> out;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // When a row is shorter than the heading row, the missing cell is read as empty text.
        const auto cell = [&](std::size_t c) { return c < rows[i].size() ? rows[i][c] : std::string(); };
        out.push_back({cell(item), {}, cell(quantity), static_cast<int>(i) + 1});
    }
    return out;
}

// The lines of a checking source that apply, their problems collected.
std::optional<std::int32_t> stockItem(const ItemCode& code, const StockRules& r, const Masters& masters)
{
    // The numeric keys dereference code.value, so checkedStock calls this only when the code is a
    // number or the key is Message.
    switch (r.itemKey) {
    case ItemKey::Message: return masters.itemByMessage(code.shown);
    case ItemKey::Upc: return masters.itemByUpc(*code.value);
    case ItemKey::Number: break;
    }
    return masters.itemByNumber(*code.value);
}

std::vector<StockLine> checkedStock(const std::vector<StockFields>& fields, const StockRules& r,
                                    const std::string& fileName, const Masters& masters, Problems& problems,
                                    double& notFound)
{
    // Under quietWarnings a warning is counted, but its text is not added to the lines.
    const auto warn = [&](std::string text) {
        if (r.quietWarnings)
            problems.quietWarning();
        else
            problems.warning(std::move(text));
    };
    std::vector<StockLine> stock;
    for (const auto& f : fields) {
        ItemCode code;
        try {
            // A parse failure, such as a Rounded code beyond 32 bits, goes to FieldReader::fail
            // with the file, line and field, instead of becoming a warning.
            code = parseItemCode(f.item, r.itemRule);
        } catch (const platform::Error& e) {
            FieldReader({fileName, f.lineNumber}).fail(e, "item", f.item);  // a number too large
        }
        const bool byText = r.itemKey == ItemKey::Message;
        // An item 0 passed over is still looked up and warned about, but it is never applied and
        // its quantity is not added to notFound.
        const bool passedOver = r.zeroItemPassedOver && code.value && *code.value == 0;
        bool applies = !passedOver;
        bool missing = false;
        std::optional<std::int32_t> item;
        std::optional<Problems::Box> itemBox;
        // The item box is pushed only after the quantity box, so the posting shows the quantity
        // warning first.
        if (!byText && !code.value) {
            warn(r.itemNotNumeric(code.shown, f.description, f.quantity));
            if (!r.itemBoxTitle.empty())
                itemBox = Problems::Box{r.itemNotNumeric(code.shown, f.description, f.quantity), r.itemBoxTitle};
            applies = false;
        } else if (item = stockItem(code, r, masters); !item) {
            warn(r.itemNotFound(code.shown, f.description, f.quantity));
            applies = false;
            missing = !passedOver;
        } else if (auto note = lastThreeWarning(code, r.itemRule, f.lineNumber); note && applies) {
            warn(std::move(*note));
        }
        double quantity = 0;
        // A quantity that is no number stays 0, and the line still applies when its item was
        // found.
        if (isNumber(f.quantity)) {
            quantity = number(f.quantity);
        } else {
            warn(r.quantityNotNumeric(code.shown, f.description, f.quantity));
            if (!r.quantityBoxTitle.empty() && !passedOver)
                problems.boxes.push_back({r.quantityNotNumeric(code.shown, f.description, f.quantity),
                                          r.quantityBoxTitle});
        }
        if (itemBox)
            problems.boxes.push_back(std::move(*itemBox));
        // The clamp runs before the not-found sum and the positive test. For example, -5 under
        // negativeToZero adds 0 to notFound.
        if (r.negativeToZero && quantity < 0)
            quantity = 0;
        if (missing)
            notFound += quantity;
        // Under positiveOnly, a quantity of 0 or less writes nothing. That item still ends at 0,
        // because the posting clears every item first.
        if (applies && (!r.positiveOnly || quantity > 0))
            stock.push_back({*item, quantity});
    }
    return stock;
}

// The fixed-column sources: a line that does not convert stops the run
// (its file, line and field named), a missing item is told and left out. All
// before anything changes.
std::vector<StockLine> plainStock(std::vector<std::string> lines, const OnHandLayout& layout,
                                  const std::string& fileName, platform::Database& db, ImportPort& port,
                                  double& total)
{
    // Only trailing lines made of spaces and tabs are dropped; a blank line in the middle is still
    // read as a line.
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
        lines.pop_back();
    std::vector<StockLine> stock;
    stock.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RecordText record(lines[i]);
        // A field that does not convert throws here, before the inventory is read or anything
        // changes.
        const FieldReader read({fileName, static_cast<int>(i) + 1});
        stock.push_back({read.wholeNumber("item", cutField(record, layout.item, {})),
                         read.number("quantity", cutField(record, layout.quantity, {}))});
    }

    std::unordered_set<std::int32_t> known;
    // All item numbers are read into a set once, so each line is matched in memory.
    for (const auto& row : db.query("SELECT Item_Number FROM Inventory"))
        known.insert(row.at(0).toInt32());
    std::vector<StockLine> found;
    found.reserve(stock.size());
    for (const auto& s : stock) {
        if (!known.count(s.item)) {
            // Each unknown item gets its own message box and is left out of the total; the run
            // goes on.
            port.message(skuNotFoundText(s.item), "SKU Number Not Found");
            continue;
        }
        found.push_back(s);
        total += s.quantity;
    }
    return found;
}

}  // namespace

OnHandLayout qvinvLayout()
{
    // Item in columns 1–6, quantity in 7–16. Inventory_Quarterly is not cleared, and the file is
    // deleted after posting.
    return {"qvinv.txt", FieldSpec::columns(1, 6), FieldSpec::columns(7, 10), false, false, std::nullopt};
}

OnHandLayout corlinLayout()
{
    // Item in columns 1–7, quantity in 23–32. The clear covers Inventory_Quarterly, and the file
    // is kept.
    return {"wcsceb.dat", FieldSpec::columns(1, 7), FieldSpec::columns(23, 10), true, true, std::nullopt};
}

OnHandLayout peachtreeOnHandLayout(bool simple)
{
    StockRules r;
    // With a warnings file, the problems are written out and offered after posting instead of
    // asked about before it.
    r.warningsFile = "warnings_item.txt";
    OnHandLayout l{"item.csv", FieldSpec::csvEnded(0), {}, true, true, std::nullopt};
    if (simple) {
        // The simple form is the item, then the quantity after the first comma.
        l.quantity = FieldSpec::afterFirstComma();
        r.skipEmptyLines = r.lineNeedsComma = r.negativeToZero = true;
        // The quantity stands where the description would.
        r.itemNotNumeric = [](auto& item, auto&, auto& qty) {
            return "NON-NUMERIC ITEM NUMBER: " + item + "  " + qty;
        };
        r.itemNotFound = [](auto& item, auto&, auto& qty) { return "ITEM NOT FOUND: " + item + "  " + qty; };
        r.quantityNotNumeric = [](auto& item, auto&, auto& qty) {
            return "NON-NUMERIC QTY Set to zero: " + item + "  " + qty + "  Qty: " + qty;
        };
    } else {
        l.quantity = FieldSpec::betweenLastCommas("0");
        r.description = FieldSpec::csvEnded(1);
        r.itemNotNumeric = [](auto& item, auto& desc, auto&) {
            return "NON-NUMERIC ITEM NUMBER: " + item + "  " + desc;
        };
        r.itemNotFound = [](auto& item, auto& desc, auto&) { return "ITEM NOT FOUND: " + item + "  " + desc; };
        r.quantityNotNumeric = [](auto& item, auto& desc, auto& qty) {
            return "NON-NUMERIC QTY Set to zero: " + item + "  " + desc + "  Qty: " + qty;
        };
    }
    l.rules = std::move(r);
    return l;
}

OnHandLayout tessupOnHandLayout(const std::string& sheet)
{
    StockRules r;
    r.workbook = "qvinv.xls";
    r.sheet = sheet;
    r.itemHeading = "ItemNum";
    r.quantityHeading = "In_Stock";
    r.itemKey = ItemKey::Upc;
    r.positiveOnly = true;
    // Both item problems share one text.
    r.itemNotNumeric = r.itemNotFound = [](auto& item, auto&, auto&) {
        return "Warning: Item Number With UPC: " + item + " was not found.";
    };
    r.quantityNotNumeric = [](auto& item, auto&, auto& qty) {
        return "Warning: Item Number: " + item + " has an invalid QTY: " + qty + " QTY will be set to zero";
    };
    // This question replaces the default one, and it is asked only once no error has refused the
    // file.
    r.ask = [](ImportPort& port, const Problems&) {
        return port.question("OK to process inventory ?", "Process Inventory");
    };
    r.postingStatus = "Processing Inventory ... please wait";
    r.doneText = "Inventory has been updated.";
    r.doneTitle = "Process Complete";
    OnHandLayout l{"qvinv.xls", FieldSpec::fixed({}), FieldSpec::fixed({}), true, true, std::nullopt};
    l.rules = std::move(r);
    return l;
}

OnHandLayout ostrandOnHandLayout(bool clientVariant)
{
    StockRules r;
    r.itemRule = clientVariant ? ItemCodeRule::LastThree : ItemCodeRule::OstrandPrefix;
    // Each record spans two lines, and repeated items add up.
    r.framing.twoLineRecords = true;
    r.trimFields = r.addQuantities = true;
    r.describedErrors = true;
    // Once the user said Yes: a non-numeric quantity (applied as 0) and a
    // non-numeric item (left out) are told again; an item not found is not.
    r.quantityBoxTitle = "INVALID QTY";
    r.itemBoxTitle = "INVALID ITEM";
    r.itemNotNumeric = [](auto& item, auto&, auto&) { return "Warning: Non-numeric Item Number: " + item; };
    r.itemNotFound = [](auto& item, auto&, auto&) { return "Warning: Item Number " + item + " not found "; };
    r.quantityNotNumeric = [](auto& item, auto&, auto& qty) {
        return "Warning: Non-numeric qty will be set to zero  Item: " + item + "  Qty: " + qty;
    };
    OnHandLayout l{"inventor", FieldSpec::columns(1, 5), FieldSpec::columns(23, 10), true, false, std::nullopt};
    l.rules = std::move(r);
    return l;
}

std::string onHandSuccessText(double total)
{
    return "The import was successful.  " + platform::numbers::toText(total) + " total on-hand units updated";
}

std::string onHandItemsText(double total, std::int64_t items)
{
    return onHandSuccessText(total) + ". Total items: " + std::to_string(items);
}

std::string onHandNotFoundText(double total, double notFound)
{
    return onHandSuccessText(total) + " ... Not Found = " + platform::numbers::toText(notFound);
}

std::string skuNotFoundText(std::int32_t item)
{
    return "SKU number  " + std::to_string(item) + "  was not found. Process will continue for other items.";
}

OnHandResult runOnHandImport(const OnHandRequest& request, ImportPort& port)
{
    OnHandResult result;
    const auto& rules = request.layout.rules;
    // A missing workbook ends the run with a message. For a checked file source without a warnings
    // file, importFileThere decides whether the run goes on.
    if (rules && !rules->workbook.empty()) {
        if (!platform::findFile(request.dataFolder, rules->workbook)) {
            port.message(workbookNotFoundText(rules->workbook, request.dataFolder), "File not found");
            return result;
        }
    } else if (rules && rules->warningsFile.empty() &&
               !importFileThere(request.importFolder, request.layout.fileName, port)) {
        return result;
    }
    // describedErrors selects runWithDescribedError; every other layout uses runWithErrorBox. When
    // that call returns false, the result is zeroed below.
    const auto runAndReport = rules && rules->describedErrors ? runWithDescribedError : runWithErrorBox;
    const bool ran = runAndReport(port, [&] {
        const OnHandLayout& layout = request.layout;
        const bool fromSheet = layout.rules && !layout.rules->workbook.empty();
        const auto file = fromSheet ? platform::resolveFile(request.dataFolder, layout.rules->workbook)
                                    : importFile(request.importFolder, layout.fileName);
        platform::Database db(request.mainDbPath);
        Problems problems;
        std::vector<StockLine> found;
        if (layout.rules) {
            const StockRules& r = *layout.rules;
            const auto fields = fromSheet ? sheetStock(request.readSheet(file, r.sheet), r)
                                          : cutStock(readImportLines(file), layout);
            // The masters are loaded once and every line is matched against them. Messages name
            // only the file's name, not its folder.
            found = checkedStock(fields, r, platform::pathToUtf8(file.filename()), Masters::load(db), problems,
                                 result.notFound);
            for (const auto& s : found)
                result.total += s.quantity;
            // A warnings-file source writes its problems and posts without asking. Any other
            // source asks through confirmChecked, and a No returns here with posted still false
            // and nothing changed.
            if (!r.warningsFile.empty())
                writeWarningsFile(platform::resolveFile(request.importFolder, r.warningsFile), problems.lines);
            else if (!confirmChecked(port, problems, {}, r.ask))
                return;
            showBoxes(port, problems);
        } else {
            found = plainStock(readImportLines(file), layout, platform::pathToUtf8(file.filename()), db, port,
                               result.total);
        }
        result.items = static_cast<std::int64_t>(found.size());

        const std::string postingStatus = layout.rules ? layout.rules->postingStatus : std::string();
        if (!postingStatus.empty())
            port.status(postingStatus);
        {
            platform::Transaction tx(db);
            // Every item's on-hand is zeroed first, so an item missing from the file ends at 0.
            db.exec(layout.clearQuarterly ? "UPDATE Inventory SET Inventory_Onhand = 0, Inventory_Quarterly = 0"
                                          : "UPDATE Inventory SET Inventory_Onhand = 0");
            std::int64_t done = 0;
            const bool add = layout.rules && layout.rules->addQuantities;
            // Adding relies on that clear. For example, lines of 3 and 4 for one item end at 7,
            // whereas setting keeps the last one, 4. Both columns get the same quantity.
            platform::Statement set(db, add ? "UPDATE Inventory SET Inventory_Onhand = Inventory_Onhand + ?, "
                                              "Inventory_Quarterly = Inventory_Quarterly + ? WHERE Item_Number = ?"
                                            : "UPDATE Inventory SET Inventory_Onhand = ?, Inventory_Quarterly = ? "
                                              "WHERE Item_Number = ?");
            for (const auto& s : found) {
                if (postingStatus.empty())
                    port.status("Item Number: " + std::to_string(s.item));
                set.exec({s.quantity, s.quantity, s.item});
                // Progress is reported every 1024 rows, for example at 1024 and 2048 for 2500
                // rows, and not at the end.
                if (++done % 1024 == 0)
                    port.step(done, static_cast<std::int64_t>(found.size()));
            }
            tx.commit();
        }
        result.posted = true;
        // The closing message is chosen in this order: the warnings offer with the item count,
        // then the not-found units, then the source's own text, and otherwise the plain success
        // text.
        if (layout.rules && !layout.rules->warningsFile.empty()) {
            offerWarnings(port, problems, false);
            port.status("Inventory Import Complete");
            port.message(onHandItemsText(result.total, result.items), "Import Successful");
        } else if (layout.rules && layout.rules->reportNotFound) {
            port.message(onHandNotFoundText(result.total, result.notFound), "Import Successful");
        } else if (layout.rules && !layout.rules->doneText.empty()) {
            port.message(layout.rules->doneText, layout.rules->doneTitle);
        } else {
            port.message(onHandSuccessText(result.total), "Import Successful");
        }
        if (!layout.keepFile)
            deleteProcessedFiles({file}, port);
    });
    // A run that did not complete returns a zeroed result with posted false.
    if (!ran)
        result = {};
    return result;
}

}  // namespace importengine
