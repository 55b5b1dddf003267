/*
 * Checks the formula evaluator, the PriceMaintenance recalculations and the markdown and delete
 * functions that act on a selection of items. Each runs against an ItemData database and a
 * ScriptedMessages that records the messages raised and supplies scripted answers. The evaluator
 * tests call evaluateExpression directly to cover arithmetic, functions, errors, locale
 * independence and nesting depth. PriceRoutines fills pm.working and pm.formulas, runs one change
 * routine on item 10, and reads the rounded results back from its fields and from pm.working.
 * Markdowns runs markdownSelected with a supplier of the fixture's Markdown, and runs
 * deleteSelectedItems, queuing each Yes or No before the call that asks.
 */
#include "item_fixture.h"

#include "common/error_number.h"
#include "common/user_locale.h"
#include "items/formula_eval.h"
#include "items/item_delete.h"
#include "items/price_maintenance.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

namespace itemtests {
namespace {

using items::Markdown;
using items::PriceMaintenance;
using platform::Answer;
using platform::ScriptedMessages;

// A fixed date keeps the date stamp and the deletion tests independent of the clock.
const platform::Date kToday = platform::dates::make(2026, 3, 10);

// --- the evaluator --------------------------------------------------------

struct FormulaCase {
    const char* formula;
    double value;
};

void expectValues(std::span<const FormulaCase> cases)
{
    for (const auto& c : cases) {
        // SCOPED_TRACE puts the formula into any failure report, and the 1e-12 tolerance absorbs
        // binary rounding of the expected values.
        SCOPED_TRACE(c.formula);
        EXPECT_NEAR(items::evaluateExpression(c.formula), c.value, 1e-12);
    }
}

TEST(FormulaEvaluator, ComputesTheSpreadsheetsArithmetic)
{
    // These cases fix the grammar. Unary minus binds tighter than ^, so -2^2 is 4. The ^ operator
    // groups to the left, so 2^3^2 is (2^3)^2 = 64. % divides by 100, so 10%*50 is 5. ROUND goes
    // half away from zero: 2.5 gives 3, -2.5 gives -3, and 1.005 to two places gives 1.01 even
    // though the double is slightly below 1.005. INT rounds down, so -1.5 gives -2.
    const FormulaCase cases[] = {
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"10-4-3", 3},
        {"2*3/4", 1.5},
        {"-2+5", 3},
        {"-(2+3)", -5},
        {"3--2", 5},
        {"-2^2", 4},
        {"2^3^2", 64},
        {"2^-1", 0.5},
        {" 5 * 1.1 ", 5.5},
        {"10%*50", 5},
        {"1E+2/4", 25},
        {"ROUND(1.005,2)", 1.01},
        {"round(2.5,0)", 3},
        {"ROUND(-2.5,0)", -3},
        {"ROUNDUP(1.201,1)", 1.3},
        {"ROUNDDOWN(1.29,1)", 1.2},
        {"INT(-1.5)", -2},
        {"MAX(1,7,3)", 7},
        {"MIN(4,2)", 2},
        {"CEILING(1.21,0.25)", 1.25},
        {"FLOOR(1.24,0.25)", 1.0},
        {"ABS(-3)", 3},
        {"MOD(7,3)", 1},
    };
    expectValues(cases);
}

TEST(FormulaEvaluator, RefusesWhatGivesNoNumber)
{
    // Each of these throws FormulaError instead of returning a value: division by zero, a zero
    // step in FLOOR or MOD, broken syntax, unknown names, a missing argument, the empty string,
    // two numbers side by side, 0^-1, and a result beyond the double range such as 10^400.
    for (const char* formula : {"1/0", "5/(2-2)", "FLOOR(3,0)", "MOD(3,0)", "2*", "(2+3", "2+3)", "2T", "1.2.3",
                                "NETT*2", "FOO(2)", "ROUND(2)", "", "3 4", "0^-1", "10^400"}) {
        SCOPED_TRACE(formula);
        EXPECT_THROW(items::evaluateExpression(formula), items::FormulaError);
    }
}

// A formula reads its numbers with a decimal point and its names without
// regard to ASCII case whatever the user's locale: German and Turkish write
// a decimal comma, and Turkish capitals of 'i' are no 'I'.
TEST(FormulaEvaluator, ReadsAndRoundsAlikeUnderEveryUsersLocale)
{
    const FormulaCase cases[] = {
        {"10*1.25", 12.5},   {"ROUND(2.675*3,2)", 8.03},     {"ROUND(1.005,2)", 1.01},
        {"1.5E2+.5", 150.5}, {"int(2.5)+min(4,3.75)", 5.75},
    };
    for (const char* locale : testsupport::kUserLocales) {
        SCOPED_TRACE(locale);
        // UserLocale sets the named locale for the loop body; each case must give the same number
        // under every entry of kUserLocales, for example ROUND(2.675*3,2) = ROUND(8.025,2) = 8.03.
        const testsupport::UserLocale user(locale);
        expectValues(cases);
    }
}

TEST(FormulaEvaluator, RefusesNestingDeeperThanAllowedWithoutExhaustingTheStack)
{
    // Builds depth copies of open, then inner, then depth closing parentheses; each copy of
    // "ABS(-(" opens two, so that case appends 32 more.
    auto nested = [](int depth, const std::string& open, const std::string& inner) {
        std::string f;
        for (int i = 0; i < depth; ++i)
            f += open;
        f += inner;
        return f + std::string(static_cast<std::size_t>(depth), ')');
    };
    // 64 levels are accepted, both as 64 bare parentheses and as 32 copies of ABS(-( that open two
    // each; one level more is refused either way.
    EXPECT_NEAR(items::evaluateExpression(nested(64, "(", "2")), 2, 1e-12);
    EXPECT_NEAR(items::evaluateExpression(nested(32, "ABS(-(", "2") + std::string(32, ')')), 2, 1e-12);
    EXPECT_THROW(items::evaluateExpression(nested(65, "(", "2")), items::FormulaError);
    EXPECT_THROW(items::evaluateExpression(nested(65, "INT(", "2")), items::FormulaError);
    // 20000 levels throw FormulaError rather than overflowing the stack, and so does the same text
    // cut to the 20000 openers and the 2, with no closers.
    EXPECT_THROW(items::evaluateExpression(nested(20000, "(", "2")), items::FormulaError);
    EXPECT_THROW(items::evaluateExpression(nested(20000, "(", "2").substr(0, 20001)), items::FormulaError);
    // Leading signs are no nesting: any number of them is a number.
    EXPECT_NEAR(items::evaluateExpression(std::string(20000, '-') + "2"), 2, 1e-12);
    // Minus binds before ^, so the 20001 minuses apply to 2, and the square of -2 is 4 again.
    EXPECT_NEAR(items::evaluateExpression(std::string(20001, '-') + "2^2"), 4, 1e-12);
}

// --- substitution and the recalculations ---------------------------------

class PriceRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.addItem(10, {{"Description", Value("Cola")}, {"Pack", Value(12)}, {"Price1", Value(2.0)}});
    }
    double field(const char* name) { return data.field(10, name).toDouble(); }

    ItemData data;
    ScriptedMessages messages;
    // Declared after data and messages, so both exist when pm is built on them.
    PriceMaintenance pm{*data.db, messages};
};

TEST_F(PriceRoutines, SubstitutesTheWorkingValuesAsText)
{
    // In member order this sets cost 1.5, net 2, price 3.25, pack 12 and 0 for the last value.
    pm.working = {1.5, 2, 3.25, 12, 0};
    const struct {
        const char* formula;
        int routine;  // 0 net, 1 retail, 2 cost
        const char* expected;
    } cases[] = {
        {"NET*1.1", 0, "2*1.1"},
        {"COST+NET+NET", 0, "1.5+2+2"},
        {"NETT", 0, "2T"},          // inside a longer word too
        {"W+1", 0, "0+1"},
        {"PRICE/PACK", 1, "3.25/12"},
        {"COST*PRICE", 1, "COST*3.25"},  // left for the net substitution
        {"COST+COST", 2, " 1.5+COST"},   // only the first, with its leading blank
    };
    // The net routine replaces NET and COST wherever those letters occur, the retail routine only
    // PRICE and PACK, and the cost routine only the first COST, writing it with a leading blank;
    // each call overwrites myNewFormula.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        if (c.routine == 0)
            pm.createFormulaNet(c.formula);
        else if (c.routine == 1)
            pm.createFormulaRetail(c.formula);
        else
            pm.createFormulaCost(c.formula);
        EXPECT_EQ(pm.myNewFormula, c.expected);
    }
    // A negative cost is written with its sign and without the leading blank.
    pm.working.cost = -1.5;
    pm.createFormulaCost("COST");
    EXPECT_EQ(pm.myNewFormula, "-1.5");
}

TEST_F(PriceRoutines, BaseCostChangeRecalculatesEveryFieldToTheCent)
{
    // Names match in any case, so cost is substituted; each result is rounded to the cent before
    // the next formula uses it, which is why NetCost and pm.working.net both hold 10.34.
    pm.formulas.strNetFormula = "cost*1.0333";       // typed in lower case
    pm.formulas.strPriceFormula = "NET*1.15";
    pm.formulas.strPriceFormula2 = "PRICE+0.105";
    pm.formulas.strPriceFormula3 = "ROUNDUP(NET*1.2,1)";
    pm.formulas.strPriceFormula4 = "5";                // one character: skipped
    pm.formulas.strUnitFormula = "PRICE/PACK";
    pm.formulas.strRetailFormula = "10";
    pm.working.cost = 10.01;
    pm.baseCostChange(10);

    EXPECT_TRUE(messages.shown().empty());
    EXPECT_DOUBLE_EQ(field("NetCost"), 10.34);  // 10.343... to the cent
    EXPECT_DOUBLE_EQ(pm.working.net, 10.34);
    EXPECT_DOUBLE_EQ(field("Price1"), 11.89);   // 11.891
    EXPECT_DOUBLE_EQ(field("Price2"), 12.0);    // 11.89 + 0.105 = 11.995 -> 12.00
    EXPECT_DOUBLE_EQ(field("Price3"), 12.5);    // 12.408 up to 12.5
    EXPECT_DOUBLE_EQ(field("Price4"), 0.0);
    EXPECT_DOUBLE_EQ(field("Unit_Price"), 0.99);  // 11.89 / 12 = 0.9908
    EXPECT_DOUBLE_EQ(field("Retail1"), 10.0);
}

TEST_F(PriceRoutines, BaseCostChangeWritesTheSamePricesUnderEveryUsersLocale)
{
    pm.formulas.strNetFormula = "cost*1.0333";
    pm.formulas.strPriceFormula = "NET*1.15";
    // 11.89*1.005 = 11.949, which is below 99, and rounds to 11.9.
    pm.formulas.strPriceFormula2 = "ROUND(min(PRICE*1.005,99),1)";
    pm.formulas.strUnitFormula = "PRICE/PACK";
    for (const char* locale : testsupport::kUserLocales) {
        SCOPED_TRACE(locale);
        const testsupport::UserLocale user(locale);
        // pm is reused across locales, so cost is reset to give every pass the same input.
        pm.working.cost = 10.01;
        pm.baseCostChange(10);
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_DOUBLE_EQ(field("NetCost"), 10.34);
        EXPECT_DOUBLE_EQ(field("Price1"), 11.89);
        EXPECT_DOUBLE_EQ(field("Price2"), 11.9);
        EXPECT_DOUBLE_EQ(field("Unit_Price"), 0.99);
    }
}

TEST_F(PriceRoutines, NetCostChangeRecalculatesBaseCostAndTakesItsPriceAsPrice)
{
    // Trace: 10.34/1.0333 = 10.0068 gives BaseCost 10.01; COST*1.5 then gives 15.015, rounded to
    // 15.02, which holds only because the rounded 10.01 is substituted (10.0068*1.5 would give
    // 15.01); Retail1 is 15.02*2.
    pm.formulas.strBaseFormula = "NET/1.0333";
    pm.formulas.strPriceFormula = "COST*1.5";
    pm.formulas.strRetailFormula = "PRICE*2";
    pm.working.net = 10.34;
    pm.netCostChange(10);

    EXPECT_DOUBLE_EQ(field("BaseCost"), 10.01);  // 10.0067
    EXPECT_DOUBLE_EQ(pm.working.cost, 10.01);
    EXPECT_DOUBLE_EQ(field("Price1"), 15.02);    // 15.015 half away from zero
    EXPECT_DOUBLE_EQ(pm.working.price, 15.02);
    EXPECT_DOUBLE_EQ(field("Retail1"), 30.04);
}

TEST_F(PriceRoutines, PriceChangeComputesRetailFromPriceAndPackOnly)
{
    // 9/12*1.3333 = 0.999975, which rounds to 1.00 at the cent.
    pm.formulas.strRetailFormula = "PRICE/PACK*1.3333";
    pm.working.price = 9.0;
    pm.priceChange(10);
    EXPECT_DOUBLE_EQ(field("Retail1"), 1.0);  // 0.999975

    pm.formulas.strRetailFormula = "NET*2";  // NET is not replaced here
    pm.priceChange(10);
    // The failed formula raises one message carrying the substituted text, and Retail1 keeps the
    // value from the first call.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.text, "Invalid pricing formula: NET*2");
    EXPECT_EQ(messages.last().request.title, "Invalid Formula");
    EXPECT_DOUBLE_EQ(field("Retail1"), 1.0);
}

TEST_F(PriceRoutines, AFormulaFailureKeepsTheStepsBeforeItAndStops)
{
    pm.formulas.strNetFormula = "COST*2";
    pm.formulas.strPriceFormula = "NET+1";
    pm.formulas.strPriceFormula2 = "PRICE/0";
    pm.formulas.strPriceFormula3 = "99";
    pm.working.cost = 3;
    // Trace with cost 3: NetCost 6 and Price1 7, then Price2's 7/0 fails; the message shows the
    // text after substitution, the run stops before Price3 is written, and okUpdate records the
    // failure.
    pm.baseCostChange(10);

    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Invalid pricing formula: 7/0"});
    EXPECT_FALSE(pm.okUpdate);
    EXPECT_DOUBLE_EQ(field("NetCost"), 6);
    EXPECT_DOUBLE_EQ(field("Price1"), 7);
    EXPECT_DOUBLE_EQ(field("Price2"), 0);
    EXPECT_DOUBLE_EQ(field("Price3"), 0);
    // evaluateFormula reports an invalid formula by returning -1 instead of throwing.
    EXPECT_DOUBLE_EQ(pm.evaluateFormula("1+"), -1);
}

TEST_F(PriceRoutines, DateStampIsTodayWithoutTime)
{
    pm.priceChangeDateUpdate(10, kToday);
    // The stored value equals the date itself, with no time part.
    EXPECT_EQ(data.field(10, "Date_LastChange"), Value(kToday));
}

// --- markdowns and the delete of the selection -----------------------------

class Markdowns : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three items, of which only item 20 already has a special, at price 1.0.
        for (int item : {10, 20, 30})
            data.addItem(item);
        data.add("Inventory_Specials", {{"Item_Number", Value(20)}, {"Price", Value(1.0)}});
        markdown.startDate = platform::dates::make(2026, 4, 1);
        markdown.endDate = platform::dates::make(2026, 4, 30);
        markdown.spPrice = 0.25;
        markdown.spMess = "Spring";
        markdown.spQty = 100;
        markdown.subtractP = true;
    }
    std::optional<int> run(std::vector<std::int32_t> items)
    {
        // The supplier lambda hands back the fixture's markdown whenever it is asked; a supplier
        // returning nullopt stands for a setup that was not confirmed.
        return items::markdownSelected(*data.db, messages, items, [&] { return std::optional<Markdown>(markdown); });
    }
    Value special(int item, const char* field)
    {
        // Reads one column of an item's special, with the item number bound as a parameter.
        return data.db->scalar(std::string("SELECT ") + field + " FROM Inventory_Specials WHERE Item_Number = ?",
                               {Value(item)});
    }

    ItemData data;
    ScriptedMessages messages;
    Markdown markdown;
};

TEST_F(Markdowns, AddsRowsAndAsksBeforeOverwriting)
{
    messages.answer(Answer::No);
    // Answering No to item 20's overwrite question leaves its price alone; the return of 2 counts
    // items 10 and 30, and the summary message comes last.
    EXPECT_EQ(run({10, 20, 30}), 2);
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[0],
              "A markdown is already set up for item: 20\rDo you wish to over-write with this new markdown ?");
    EXPECT_EQ(messages.last().request.text, "4/1/2026 thru 4/30/2026 : 0.25: Records added or modified = 2");
    EXPECT_EQ(messages.last().request.title, "Process Complete");
    EXPECT_EQ(special(10, "special_message"), Value("Spring"));
    EXPECT_EQ(special(30, "Units_Limit").toDouble(), 100);
    EXPECT_TRUE(special(30, "Subtract_From_List").toBool());
    EXPECT_DOUBLE_EQ(special(20, "Price").toDouble(), 1.0);  // answered No

    messages.clear();
    messages.answer(Answer::Yes);
    // Yes overwrites item 20 in place: its price becomes 0.25 and it still has one row.
    EXPECT_EQ(run({20}), 1);
    EXPECT_DOUBLE_EQ(special(20, "Price").toDouble(), 0.25);
    EXPECT_EQ(data.count("Inventory_Specials", 20), 1);
}

TEST_F(Markdowns, NothingSelectedOrNotConfirmedWritesNothing)
{
    EXPECT_FALSE(run({}));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"No items have been selected"});
    EXPECT_EQ(messages.last().request.title, "Please select item(s)");

    messages.clear();
    // A supplier that yields no markdown ends the run with no message and no row written.
    EXPECT_FALSE(items::markdownSelected(*data.db, messages, {10}, [] { return std::optional<Markdown>(); }));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(data.count("Inventory_Specials", 10), 0);
}

TEST_F(Markdowns, ARunThatFailsMidwayWritesNothing)
{
    // The trigger makes the insert for item 30 fail inside the run.
    data.db->execScript("CREATE TRIGGER refuse BEFORE INSERT ON Inventory_Specials WHEN NEW.Item_Number = 30 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    messages.answer(Answer::Yes);
    EXPECT_ANY_THROW(run({10, 20, 30}));
    // The exception propagates, and the checks show the run's earlier writes undone: there is no
    // row for item 10, and item 20 keeps price 1.0.
    EXPECT_EQ(data.count("Inventory_Specials", 10), 0);
    EXPECT_DOUBLE_EQ(special(20, "Price").toDouble(), 1.0);
}

TEST_F(Markdowns, DeleteOfTheSelectionGoesThroughTheItemDeleteAndKeepsSalesLines)
{
    // Item 10 has a tracking row, and item 30 sits on an order line, which blocks its delete.
    data.add("Item_Tracking", {{"Item_Number", Value(10)}, {"C_Number", Value(1)}});
    data.add("Order_Detail", {{"Order_Number", Value(1)}, {"Line_Number", Value(1)}, {"Item_Number", Value(30)}});
    messages.answer(Answer::Yes);
    // One confirmation covers the whole selection, and the results come back one per item in the
    // given order.
    const auto results = items::deleteSelectedItems(*data.db, messages, {10, 30}, kToday);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].deleted());
    EXPECT_EQ(results[1].outcome, items::ItemDeleteOutcome::RefusedOpenOrders);
    EXPECT_EQ(data.count("Inventory", 10), 0);
    // Deleting item 10 leaves its Item_Tracking row in place.
    EXPECT_EQ(data.count("Item_Tracking", 10), 1);
    EXPECT_EQ(messages.texts().front(), "Are you sure that you want to delete these selected items?");
    EXPECT_EQ(messages.last().request.text,
              "There are orders pending which contain item #30\r\nItem can not be deleted!");

    messages.clear();
    messages.answer(Answer::No);
    // Answering No returns no results and leaves the item in place.
    EXPECT_TRUE(items::deleteSelectedItems(*data.db, messages, {20}, kToday).empty());
    EXPECT_EQ(data.count("Inventory", 20), 1);
}

}  // namespace
}  // namespace itemtests
