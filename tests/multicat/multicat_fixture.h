/*
 * Tests describe rows with ItemSpec and CustomerSpec, using designated initializers and member
 * defaults; item() and customer() turn each spec into one row through insert(), which binds every
 * value as a parameter. run() refills the report state for the week ending kWeekEnd, builds a
 * RunContext from the fixture's paths, flag and progress recorder, and calls processQV. A lambda
 * in that context copies any summary the run hands over into summary. Members are built in
 * declaration order, so folder comes before the paths taken from it, dbPath before db, and clock
 * before clockScope.
 */
#pragma once
// A data folder with a main database holding what a MULTICAT run reads (the
// distributor, items with promotions and components, customers, sales
// lines), an output folder, a fixed clock, scripted messages, and helpers to
// run the report and to spell out expected records.

#include "common/crlf_lines.h"
#include "common/temp_folder.h"
#include "multicat/multicat_process.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/value.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mctest {

using platform::Value;
using Fields = std::vector<std::pair<std::string, Value>>;

// Every test date goes through here, so day(2013, 4, 5) is the week's Friday end.
inline platform::Date day(int y, unsigned m, unsigned d) { return platform::dates::make(y, m, d); }

// The week of the tests ends on Friday 5 April 2013 and starts on 30 March.
inline const platform::Date kWeekEnd = day(2013, 4, 5);

// Fields a test leaves out keep these defaults: project "QV", 20 sticks, pack 10, price class 1,
// nothing on hand. For example, a cigarette BID shows units "000020" unless sticks is set.
struct ItemSpec {
    long number = 0;
    std::string project = "QV";
    long promoCode = 0;
    // Held as a double, so a twelve-digit UPC such as 712345678905 still fits.
    double upc = 0;
    std::string description{};
    std::string altDesc{};
    long sticks = 20;
    long pack = 10;
    std::string size{};
    double onHand = 0;
    std::string category{};
    std::string upcRef{};
    long priceClass = 1;
    std::string msaDescription{};
};

struct CustomerSpec {
    long number = 0;
    std::string name{};
    std::string address{};
    std::string coName{};
    std::string city{};
    // Defaults to "OH", the same as the state sid() expects unless told otherwise.
    std::string state = "OH";
    std::string zip{};
    std::string classOfTrade{};
    bool authorized = false;
    long statementAccount = 0;
};

class MulticatFixture {
public:
    // Initializers run in member declaration order, not in this list's order: folder is created
    // before dataPath and dbPath read it, and db opens dbPath only after dbPath has been set.
    MulticatFixture()
        : dataPath(folder.path()), dbPath(testsupport::createMainDatabase(folder)), output(folder / "out"),
          db(std::make_unique<platform::Database>(dbPath)), clock(platform::DateTime(day(2013, 4, 8),
                                                                                     std::chrono::seconds(34215))),
          clockScope(clock)
    {
        // Runs write their files into this folder, and file() builds paths inside it.
        platform::createFolder(output);
    }

    // Names and placeholders are built in the same pass, so the nth column always pairs with the
    // nth value. For example, {{"A", 1}, {"B", 2}} becomes "INSERT INTO T (A, B) VALUES (?, ?)"
    // with 1 and 2 bound.
    void insert(const std::string& table, const Fields& fields)
    {
        std::string names, marks;
        platform::Params values;
        for (const auto& [name, value] : fields) {
            names += (values.empty() ? "" : ", ") + name;
            marks += values.empty() ? "?" : ", ?";
            values.push_back(value);
        }
        db->exec("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
    }

    // The database comes with one empty distributor row: it is filled in.
    void distributor()
    {
        // Deleting first leaves the filled row as the only distributor row. hid() and tot() spell
        // out these same values.
        db->exec("DELETE FROM Distributor");
        insert("Distributor", {{"QV_ID", "QV1234"},
                               {"D_Name", "Acme Wholesale"},
                               {"D_Addr1", "1 Main St"},
                               {"D_Addr2", "Suite 5"},
                               {"D_City", "Springfield"},
                               {"D_State", "IL"},
                               {"D_Zip", "62701"},
                               {"D_Lcontact", "Smith"},
                               {"D_Fcontact", "Jo"},
                               {"D_Phone", "2175550100"},
                               {"D_Fax", "2175550101"}});
    }

    void item(const ItemSpec& s)
    {
        insert("Inventory", {{"Item_Number", s.number},
                             {"Project_Identifier", s.project},
                             {"Cig_Promo_Code", s.promoCode},
                             {"Upc_Number", s.upc},
                             {"Cig_Upc_Ref", s.upcRef},
                             {"Description", s.description},
                             {"AltDesc", s.altDesc},
                             {"MSA_Description", s.msaDescription},
                             {"Cig_Sticks", s.sticks},
                             {"Pack", s.pack},
                             {"Size", s.size},
                             {"Price_Class", s.priceClass},
                             {"MSA_Category_Code", s.category},
                             {"Inventory_Onhand", s.onHand}});
    }

    // The component flag is stored as a boolean. The default empty code gives blank MSA promotion
    // columns.
    void promotion(long item, const std::string& text, const std::string& msaCode = "", bool component = false)
    {
        insert("Inventory_Promotion", {{"Item_Number", item},
                                       {"Promotion", text},
                                       {"MSA_Promotion_Code", msaCode},
                                       {"MSA_Component", Value::boolean(component)}});
    }
    void openPromotion(long number, const std::string& text)
    {
        insert("Inventory_OpenPromo", {{"Item_Number", number}, {"OpenPromotion", text}});
    }
    void component(long item, long component, double quantity)
    {
        insert("Inventory_Components", {{"Item_Number", item}, {"Component_Number", component}, {"Quantity", quantity}});
    }

    void customer(const CustomerSpec& c)
    {
        insert("Customer", {{"C_Number", c.number},
                            {"C_Name", c.name},
                            {"C_Address", c.address},
                            {"C_CoName", c.coName},
                            {"C_City", c.city},
                            {"C_State", c.state},
                            {"C_Zip", c.zip},
                            {"C_ClassOfTrade", c.classOfTrade},
                            {"C_AuthorizedOnly", Value::boolean(c.authorized)},
                            {"C_StatementAccount", c.statementAccount}});
    }

    // Quantity may be negative for a credit or zero. Price defaults to 1.5 and promo to 0.
    void sale(long customer, long item, double quantity, platform::Date date, double price = 1.5, long promo = 0,
              const std::string& deliveryCode = "")
    {
        insert("Item_Tracking", {{"C_Number", customer},
                                 {"Promo_Number", promo},
                                 {"Item_Number", item},
                                 {"Quantity_Shipped", quantity},
                                 {"Invoice_Date", date},
                                 {"Price", price},
                                 {"Delivery_Code", deliveryCode}});
    }

    // A run of the report for the week ending kWeekEnd, answered OK.
    multicat::RunOutcome run(const multicat::FileVariant& variant, const std::string& programme,
                             int msaIncludePrices = 0)
    {
        // Each run sets these again, so several runs on one fixture all report the same week.
        state.endDate = kWeekEnd;
        state.strProgramM = programme;
        // Keeps the first eight characters, so "Cigarettes: MULTICAT" becomes "Cigarett".
        state.strProgram = programme.substr(0, 8);
        state.setHeader(variant.header);
        // Clearing the summary first means a run that reports none leaves it empty rather than
        // showing the last run's summary.
        summary.reset();
        multicat::RunContext ctx{dbPath, output,           dataPath,
                                 altNumFlag, true,         msaIncludePrices,
                                 progress,   [this](const mfrfiles::RunSummary& s) { summary = s; }};
        return multicat::processQV(state, variant, ctx);
    }

    // Expected files are looked up in the output folder, not in the data folder.
    std::filesystem::path file(const std::string& name) const { return output / name; }

    testsupport::TempFolder folder;
    std::filesystem::path dataPath;
    std::filesystem::path dbPath;
    std::filesystem::path output;
    std::unique_ptr<platform::Database> db;
    platform::FixedClock clock;  // 8 April 2013, 09:30:15
    // Declared after clock so it is built from a clock that already exists.
    platform::ClockScope clockScope;
    platform::ScriptedMessages messages;
    platform::RecordingProgress progress;
    multicat::MulticatRun state;
    bool altNumFlag = false;
    std::optional<mfrfiles::RunSummary> summary;
};

using testsupport::crlfLines;

// Pieces of expected records: left-justified text, right-justified text,
// blanks.
inline std::string L(const std::string& text, std::size_t width)
{
    // A failed check is recorded but the test goes on. std::min stops width - size from wrapping,
    // so text that is too long comes back unpadded. For example, L("Jo", 20) gives "Jo" and 18
    // blanks.
    EXPECT_LE(text.size(), width) << text;
    return text + std::string(width - std::min(width, text.size()), ' ');
}
inline std::string R(const std::string& text, std::size_t width)
{
    EXPECT_LE(text.size(), width) << text;
    // Pads on the left in the same way, so R("1001", 14) gives ten blanks and then "1001".
    return std::string(width - std::min(width, text.size()), ' ') + text;
}
inline std::string B(std::size_t width) { return std::string(width, ' '); }

}  // namespace mctest
