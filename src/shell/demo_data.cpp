#include "shell/demo_data.h"

#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/files.h"
#include "schema/create.h"
#include "shell/options_tools.h"
#include "shell/startup_rules.h"
#include "shell/workstation_setup.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace shell {

namespace {

using platform::Currency;
using platform::Value;
using Fields = std::vector<std::pair<std::string, Value>>;

// Adds a row with the fields the table has; a table the database does not
// hold yet is passed over, so the demo grows as the system's tables do.
void addRow(platform::Database& db, const std::string& table, const Fields& fields)
{
    if (!db.hasTable(table))
        return;
    const std::vector<platform::ColumnInfo> columns = db.columns(table);
    const auto has = [&](const std::string& field) {
        for (const auto& column : columns)
            if (platform::sameName(column.name, field))
                return true;
        return false;
    };
    std::string names, marks;
    platform::Params values;
    for (const auto& [field, value] : fields) {
        if (!has(field))
            continue;
        names += (names.empty() ? "" : ", ") + platform::quoteIdentifier(field);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    if (!values.empty())
        db.exec("INSERT INTO " + platform::quoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")", values);
}

void distributor(platform::Database& db, const std::filesystem::path& outbox)
{
    db.exec("UPDATE Distributor SET QV_ID = ?, D_Name = ?, D_Addr1 = ?, D_Addr2 = ?, D_City = ?, D_State = ?, "
            "D_Zip = ?, D_Phone = ?, D_Fax = ?, D_Lcontact = ?, D_Fcontact = ?, InvoiceMessage = ?",
            {"40312", "Kestrel Wholesale Supply", "1420 Central Avenue", "Building 3", "Albany", "NY", "12205",
             "5184590172", "5184590173", "Marsh", "Ellen", "Thank you for your business!"});
    // Copies from the run summary go to a folder of the demo, so that they work at once.
    db.exec("UPDATE Settings SET CustAdd_RangeBegin = ?, CustAdd_RangeEnd = ?, VendAdd_RangeBegin = ?, "
            "DisketteDrive = ?",
            {1000, 5000, 100, platform::pathToUtf8(outbox)});
    const std::pair<const char*, const char*> ids[] = {
        {"QV", "40312"}, {"ZR", "ZR88120"}, {"US", "US20417"}, {"FL", "0000418822"}, {"MM", "20417"}};
    for (const auto& [code, id] : ids)
        db.exec("UPDATE Diskette_Programs SET ID_Number = ? WHERE Program_ID = ?", {id, code});
    // The PEPSICO programme goes to the MULTICAT screens by its name.
    addRow(db, "Diskette_Programs",
           {{"Program_ID", "PI"}, {"Program_Desc", "PEPSICO MULTICAT"}, {"ID_Number", "PI3301"}});
}

struct DemoVendor {
    int number;
    const char* name;
    const char* city;
    const char* state;
    const char* phone;
};

const DemoVendor vendors[] = {
    {101, "Vornak Tobacco Company", "Richmond", "VA", "804-555-0140"},
    {102, "Brellin Brands", "Winston", "NC", "336-555-0112"},
    {103, "Grizmore Smokeless Co.", "Nashville", "TN", "615-555-0177"},
    {104, "Crunchwell Snacks", "Plano", "TX", "972-555-0190"},
    {105, "Cocomar Confections", "Hackettstown", "NJ", "908-555-0123"},
    {106, "Fizzle Beverages", "Purchase", "NY", "914-555-0166"},
};

const std::pair<int, const char*> priceClassNames[] = {
    {1, "Cigarettes"}, {2, "Smokeless"}, {3, "Cigars and Pipe"}, {4, "Snacks"}, {5, "Candy"}, {6, "Beverages"}};

const std::pair<int, const char*> salesCategoryNames[] = {
    {1, "Tobacco"}, {2, "Other Tobacco"}, {3, "Grocery"}, {4, "Candy"}, {5, "Beverages"}};

struct DemoCustomer {
    int number;
    const char* name;
    const char* address;
    const char* city;
    const char* zip;
    const char* phone;
    const char* classOfTrade;
    bool authorized;
};

const DemoCustomer customers[] = {
    {1001, "Corner Stop Market", "212 Madison Ave", "Albany", "12202", "5184621190", "CS", true},
    {1002, "Quick Fuel #4", "88 Route 9W", "Glenmont", "12077", "5184370021", "GS", true},
    {1003, "Delmar Convenience", "301 Kenwood Ave", "Delmar", "12054", "5184395512", "CS", true},
    {1004, "Troy News & Tobacco", "17 Fourth St", "Troy", "12180", "5182740646", "TS", false},
    {1005, "Lakeside Deli", "940 Saratoga Rd", "Ballston Lake", "12019", "5183990314", "DL", true},
    {1006, "Riverside Food Mart", "55 Broadway", "Rensselaer", "12144", "5184493077", "GR", true},
};

struct DemoItem {
    int number;
    const char* description;
    double upc;  // a UPC-A of twelve digits, check digit and all (its leading 0 gone)
    const char* alt;
    const char* programme;  // Project_Identifier
    int pack;
    std::int64_t priceTicks;  // per selling unit, in ten-thousandths
    int priceClass;
    int salesCategory;
    int vendor;
    int vendorItem;
    const char* msaCategory;
    int promoCode = 0;  // Cig_Promo_Code
};

// Items of every programme the system writes a file for: QV, ZR and U.S.
// Tobacco, Frito Lay (FL), M&M Mars (MM), the other tobacco of the combined
// MULTICAT files (OT) and PEPSICO (PI).
const DemoItem items[] = {
    {10101, "VORNAK RED KING BOX", 12800101016.0, "VRK-10", "QV", 10, 689900, 1, 1, 101, 0, "003231"},
    {10102, "VORNAK GOLD KING BOX", 12800101023.0, "VGK-10", "QV", 10, 689900, 1, 1, 101, 0, "003231"},
    {10103, "VORNAK MENTHOL 100 BOX", 12800101030.0, "VM1-10", "QV", 10, 702500, 1, 1, 101, 0, "003231"},
    {10104, "VORNAK SILVER KING SOFT", 12800101047.0, "VSK-10", "QV", 10, 675000, 1, 1, 101, 0, "003231"},
    {10105, "VORNAK RED $1 OFF PROMO", 12800101054.0, "VRK-P1", "QV", 10, 679900, 1, 1, 101, 0, "003231", 2},
    {10190, "VORNAK 20 CARTON SHIPPER", 12800101900.0, "VSH-20", "QV", 1, 13798000, 1, 1, 101, 0, "003231", 3},
    {20201, "BRELLIN FULL FLAVOR KING", 12300202015.0, "BFK-10", "ZR", 10, 641500, 1, 1, 102, 0, "003231"},
    {20202, "BRELLIN LIGHT 100 BOX", 12300202022.0, "BL1-10", "ZR", 10, 652000, 1, 1, 102, 0, "003231"},
    {20203, "BRELLIN MENTHOL KING BOX", 12300202039.0, "BMK-10", "ZR", 10, 652000, 1, 1, 102, 0, "003231"},
    {30301, "GRIZMORE WINTERGREEN LC", 73300303010.0, "GWL-5", "US", 5, 289500, 2, 2, 103, 0, "003232"},
    {30302, "GRIZMORE STRAIGHT LC", 73300303027.0, "GSL-5", "US", 5, 289500, 2, 2, 103, 0, "003232"},
    {40401, "HALBRECHT CIGARILLO GRAPE", 71400404019.0, "HCG-30", "OT", 30, 329900, 3, 2, 103, 0, "003234"},
    {40402, "HALBRECHT PIPE TOBACCO 12OZ", 71400404026.0, "HPT-1", "OT", 1, 189900, 3, 2, 103, 0, "003235"},
    {50501, "CRUNCHWELL POTATO CHIPS 2OZ", 28400505017.0, "CPC-2", "FL", 12, 119900, 4, 3, 104, 50501, ""},
    {50502, "CRUNCHWELL CORN CHIPS 3OZ", 28400505024.0, "CCC-3", "FL", 12, 129900, 4, 3, 104, 50502, ""},
    {60601, "COCOMAR CARAMEL BAR KING", 40000606017.0, "CCB-24", "MM", 24, 279900, 5, 4, 105, 60601, ""},
    {60602, "COCOMAR PEANUT CUPS", 40000606024.0, "CPC-36", "MM", 36, 359900, 5, 4, 105, 60602, ""},
    {70701, "FIZZLE COLA 20OZ", 12000707018.0, "FZC-24", "PI", 24, 239900, 6, 5, 106, 70701, "004110"},
    {70702, "FIZZLE LEMON LIME 20OZ", 12000707025.0, "FZL-24", "PI", 24, 239900, 6, 5, 106, 70702, "004110"},
};

void vendorsAndClasses(platform::Database& db)
{
    for (const DemoVendor& v : vendors)
        addRow(db, "Vendor",
               {{"Primary_Vendor", v.number},
                {"V_Description", v.name},
                {"V_City", v.city},
                {"V_State", v.state},
                {"V_Phone", v.phone},
                {"V_Terms", "Net 30"}});
    for (const auto& [number, name] : priceClassNames)
        db.exec("UPDATE Price_Classes SET Class_Desc = ? WHERE Price_Class = ?", {name, number});
    for (const auto& [number, name] : salesCategoryNames)
        db.exec("UPDATE Sales_Categories SET Category_Desc = ? WHERE Sales_Category = ?", {name, number});
}

void customersAndItems(platform::Database& db)
{
    for (const DemoCustomer& c : customers)
        addRow(db, "Customer",
               {{"C_Number", c.number},
                {"C_Name", c.name},
                {"C_Address", c.address},
                {"C_City", c.city},
                {"C_State", "NY"},
                {"C_Zip", c.zip},
                {"C_Phone", c.phone},
                {"C_ClassOfTrade", c.classOfTrade},
                {"C_AuthorizedOnly", Value::boolean(c.authorized)},
                {"C_AltNumber", ""}});
    int sequence = 10;
    for (const DemoItem& i : items) {
        addRow(db, "Inventory",
               {{"Item_Number", i.number},
                {"Description", i.description},
                {"Upc_Number", i.upc},
                {"Item_Message", i.alt},
                {"Project_Identifier", i.programme},
                {"MSA_Category_Code", i.msaCategory},
                {"Primary_Vendor", i.vendor},
                {"Vendor_ItemNumber", i.vendorItem},
                {"Pack", i.pack},
                {"Cig_Sticks", i.priceClass == 1 ? 200 : 0},  // a carton of cigarettes
                {"CaseCount", 50},
                {"Sequence", sequence},
                {"Price1", Currency::fromTicks(i.priceTicks)},
                {"Price2", Currency::fromTicks(i.priceTicks + 2500)},
                {"Price_Class", i.priceClass},
                {"Sales_Category", i.salesCategory},
                {"Cig_Promo_Code", i.promoCode},
                {"Inventory_Onhand", 240.0}});
        sequence += 10;
    }
    // A promotional item and a shipper with its cartons.
    addRow(db, "Inventory_Promotion",
           {{"Item_Number", 10105}, {"Promotion", "$1.00 OFF PER CARTON"}, {"MSA_Promotion_Code", "VRK1OFF"}});
    addRow(db, "Inventory_Promotion",
           {{"Item_Number", 10190}, {"Promotion", "20 CARTON DISPLAY SHIPPER"}, {"MSA_Promotion_Code", "VSHIP20"}});
    for (const int carton : {10101, 10102})
        addRow(db, "Inventory_Components",
               {{"Item_Number", 10190},
                {"Component_Number", carton},
                {"Quantity", 10.0},
                {"Use_In_Pricing", Value::boolean(true)}});
}

// What order entry prices by: customers on other price levels and with
// adjustments, sales tax codes with their rates on some customers and the
// snacks, candy and drinks taxable, a quantity break for a customer that
// takes case discounts, and a special limited to a number of units.
void pricing(platform::Database& db, platform::Date today)
{
    db.exec("UPDATE TaxRates SET TaxDescription = ?, TaxRate = ? WHERE TaxCode = ?", {"Albany County", 0.08, 1});
    db.exec("UPDATE TaxRates SET TaxDescription = ?, TaxRate = ? WHERE TaxCode = ?", {"Saratoga County", 0.07, 2});
    db.exec("UPDATE Customer SET C_SalesTaxCode = ? WHERE C_Number IN (?, ?)", {1, 1001, 1006});
    db.exec("UPDATE Customer SET C_SalesTaxCode = ? WHERE C_Number = ?", {2, 1005});
    db.exec("UPDATE Inventory SET Taxable = ? WHERE Price_Class IN (?, ?, ?)", {Value::boolean(true), 4, 5, 6});

    struct CustomerPrice {
        int customer;
        int priceClass;
        int level;
        double adjustment;
        bool percent;
    };
    const CustomerPrice levels[] = {
        {1002, 1, 2, 0, false},     // cigarettes at the second price
        {1003, 1, 1, -2, true},     // two per cent off the first price
        {1006, 4, 2, 0.25, false},  // snacks at the second price and a quarter more
        {1006, 6, 1, -0.10, false},
    };
    for (const CustomerPrice& p : levels)
        addRow(db, "Cust_Pricing",
               {{"C_Number", p.customer},
                {"Price_Class", p.priceClass},
                {"Price_Level", p.level},
                {"Price_Adjustment", p.adjustment},
                {"Price_Adj_Pct", Value::boolean(p.percent)},
                {"Retail_Level", 1}});

    // Quick Fuel takes case discounts: 5 % off twelve bags of chips, 10 % off
    // twenty-four.
    db.exec("UPDATE Customer SET C_CaseDiscount = ? WHERE C_Number = ?", {Value::boolean(true), 1002});
    addRow(db, "Inventory_QtyDiscounts", {{"Item_Number", 50501}, {"BreakQty", 12.0}, {"BreakDiscount", 0.05}});
    addRow(db, "Inventory_QtyDiscounts", {{"Item_Number", 50501}, {"BreakQty", 24.0}, {"BreakDiscount", 0.10}});

    addRow(db, "Inventory_Specials",
           {{"Item_Number", 60601},
            {"Start_Date", platform::dates::addDays(today, -7)},
            {"End_Date", platform::dates::addDays(today, 30)},
            {"Price", Currency::fromTicks(259900)},
            {"Units_Limit", 50.0},
            {"Unlimited", Value::boolean(false)},
            {"Subtract_From_List", Value::boolean(false)},
            {"special_message", "INTRODUCTORY PRICE, FIRST 50 BOXES"}});
}

// The SKU catalogue the item adds read: products not yet among the items.
struct DemoSku {
    double upc;  // in the catalogue's ten-digit form (neither system nor check digit)
    const char* description;
    int pack;
    const char* size;
    const char* programme;
    const char* msaCategory;
};

const DemoSku skus[] = {
    {1280010106.0, "VORNAK BLUE KING BOX", 10, "KING", "QV", "003231"},
    {1280010107.0, "VORNAK MENTHOL GOLD 100 BOX", 10, "100", "QV", "003231"},
    {1230020204.0, "BRELLIN SMOOTH KING BOX", 10, "KING", "ZR", "003231"},
    {7330030303.0, "GRIZMORE MINT LONG CUT", 5, "1.2OZ", "US", "003232"},
    {7140040403.0, "HALBRECHT CIGARILLO PEACH", 30, "2PK", "OT", "003234"},
};

void skuCatalogue(const std::filesystem::path& file)
{
    schema::createDatabase(file, schema::DatabaseKind::Skus, [](platform::Database& db) {
        for (const DemoSku& s : skus)
            addRow(db, "Inventory",
                   {{"UPC_Number", s.upc},
                    {"description", s.description},
                    {"pack", s.pack},
                    {"size", s.size},
                    {"casecount", 50},
                    {"cig_sticks", std::string_view(s.programme) == "QV" || std::string_view(s.programme) == "ZR" ? 200 : 0},
                    {"item_number", 0},
                    {"item_message", ""},
                    {"project_Identifier", s.programme},
                    {"MSA_Category_Code", s.msaCategory}});
    });
}

// Ready files, dated yesterday: one for the import screen's own type (fixed
// columns: invoice, date as mmddyy, customer, item, quantity, price), one for
// the Zendry client's screen (sales.txt: date, customer, the item's
// alternate number, quantity, price).
void importFile(const std::filesystem::path& dataFolder, platform::Date today)
{
    const std::filesystem::path folder = importFolder(dataFolder);
    if (!platform::folderExists(folder))
        platform::createFolder(folder);
    const std::string ymd = platform::dates::yymmdd(platform::dates::addDays(today, -1));
    const std::string mmddyy = ymd.substr(2, 4) + ymd.substr(0, 2);
    struct Line {
        int invoice;
        int customer;
        int item;
        int quantity;
        const char* price;
    };
    const Line lines[] = {
        {70001, 1001, 10101, 2, "68.99"}, {70001, 1001, 50501, 12, "11.99"}, {70002, 1003, 20201, 3, "64.15"},
        {70002, 1003, 60602, 1, "35.99"}, {70003, 1005, 30301, 5, "28.95"},
    };
    // What a stopped build left under temporary names goes first.
    for (const char* name : {"usxfer.txt", "sales.txt"})
        platform::removeTemporaryLeftovers(folder / name);
    platform::TextFileWriter file(folder / "usxfer.txt");
    for (const Line& l : lines)
        file.writeLine(fmt::format("{:>6} {} {:>6} {:>6} {:>6} {:>8}", l.invoice, mmddyy, l.customer, l.item,
                                   l.quantity, l.price));
    file.commit();

    const std::string mdyyyy = platform::dates::mdyyyy(platform::dates::addDays(today, -1));
    platform::TextFileWriter client(folder / "sales.txt");
    for (const auto& [customer, alt, quantity, price] :
         {std::tuple{1002, "BFK-10", 4, "64.15"}, std::tuple{1002, "FZC-24", 2, "23.99"},
          std::tuple{1006, "CPC-36", 1, "35.99"}})
        client.writeLine(fmt::format("{},{},{},{},{}", mdyyyy, customer, alt, quantity, price));
    client.commit();
}

// Four weeks of sales: every customer orders a few of the items each week,
// and every item sells in every week.
void sales(platform::Database& db, platform::Date today)
{
    int invoice = 50001;
    for (int week = 4; week >= 1; --week) {
        for (std::size_t c = 0; c < std::size(customers); ++c) {
            const platform::Date date = platform::dates::addDays(today, -7 * week + static_cast<int>(c % 5) + 1);
            for (std::size_t i = 0; i < std::size(items); ++i) {
                if ((c + i + static_cast<std::size_t>(week)) % 3 != 0)
                    continue;
                const double quantity = static_cast<double>(1 + (c + i * 2 + static_cast<std::size_t>(week)) % 4);
                addRow(db, "Item_Tracking",
                       {{"C_Number", customers[c].number},
                        {"Promo_Number", 0},
                        {"Item_Number", items[i].number},
                        {"Quantity_Shipped", quantity},
                        {"Quantity_Ordered", quantity},
                        {"Invoice_Date", date},
                        {"Invoice_Number", invoice},
                        {"Price", Currency::fromTicks(items[i].priceTicks).toDouble()},
                        {"Delivery_Code", ""},
                        {"Credit_ReturnToStock", Value::boolean(false)}});
            }
            ++invoice;
        }
    }
}

// A few open orders keyed today and not yet posted, numbered by the table.
void openOrders(platform::Database& db, platform::Date today)
{
    for (std::size_t c = 0; c < 3; ++c) {
        addRow(db, "Order_Header", {{"C_Number", customers[c].number}, {"Order_Date", today}});
        const Value order = db.scalar("SELECT MAX(Order_Number) FROM Order_Header");
        db.exec("UPDATE Order_Header SET Reference = ?, Invoice_Number = ? WHERE Order_Number = ?",
                {order.toText(), order, order});
        for (std::size_t i = 0; i <= c; ++i)
            addRow(db, "Order_Detail",
                   {{"Order_Number", order},
                    {"Line_Number", static_cast<int>(i + 1)},
                    {"Item_Number", items[i].number},
                    {"Description", items[i].description},
                    {"Pack", items[i].pack},
                    {"Quantity_Ordered", static_cast<double>(c + 1)},
                    {"Quantity_Shipped", static_cast<double>(c + 1)},
                    {"Price", Currency::fromTicks(items[i].priceTicks).toDouble()},
                    {"Price_Class", 1},
                    {"Sales_Category", 1}});
    }
}

// Year-to-date figures of items and customers, as the period updates keep them.
void history(platform::Database& db)
{
    for (const DemoItem& i : items) {
        const double units =
            db.scalar("SELECT COALESCE(SUM(Quantity_Shipped), 0) FROM Item_Tracking WHERE Item_Number = ?", {i.number})
                .toDouble();
        const Currency price = Currency::fromTicks(i.priceTicks);
        addRow(db, "Inventory_History",
               {{"Item_Number", i.number},
                {"Week01", units / 4},
                {"Units_YTD", units * 9},
                {"Units_Last_Year", units * 12},
                {"Sales_MTD", price * static_cast<std::int64_t>(units)},
                {"Sales_YTD", price * static_cast<std::int64_t>(units * 9)},
                {"Cost_YTD", Currency::fromTicks(i.priceTicks * 9 / 10) * static_cast<std::int64_t>(units * 9)}});
    }
    for (const DemoCustomer& c : customers)
        for (const auto& [category, name] : salesCategoryNames) {
            const Currency sold = Currency::fromTicks(
                db.scalar("SELECT COALESCE(SUM(t.Quantity_Shipped * t.Price), 0) FROM Item_Tracking t INNER JOIN "
                          "Inventory i ON i.Item_Number = t.Item_Number WHERE t.C_Number = ? AND i.Sales_Category = ?",
                          {c.number, category})
                    .toDouble() *
                10000);
            addRow(db, "Cust_Sales_History",
                   {{"C_Number", c.number},
                    {"Sales_Category", category},
                    {"Sales_MTD", sold},
                    {"Sales_YTD", sold * 9},
                    {"Cost_YTD", sold * 8}});
        }
}

}  // namespace

void buildDemoDataFolder(const std::filesystem::path& dataFolder, platform::Date today)
{
    if (!platform::folderExists(dataFolder))
        platform::createFolder(dataFolder);
    const std::filesystem::path outbox = dataFolder / "outbox";
    if (!platform::folderExists(outbox))
        platform::createFolder(outbox);
    // The catalogue and the import files come first: the main database marks
    // a whole demo, and a start stopped before it builds the demo again. A
    // catalogue without tables is one whose build was stopped: it is built
    // in the file that stands.
    const std::filesystem::path catalogue = dataFolder / skusDbFileName;
    if (!platform::holdsTables(catalogue))
        skuCatalogue(catalogue);
    importFile(dataFolder, today);
    // The demo rows go in with the tables: a stopped build leaves no half demo.
    createMainDatabase(dataFolder / mainDbFileName, [&](platform::Database& db) {
        distributor(db, outbox);
        vendorsAndClasses(db);
        customersAndItems(db);
        sales(db, today);
        openOrders(db, today);
        history(db);
        pricing(db, today);
    });

}

}  // namespace shell
