#include "shell/demo_data.h"

#include "platform/database.h"
#include "platform/files.h"
#include "schema/create.h"
#include "shell/startup_rules.h"
#include "shell/workstation_setup.h"

#include <string>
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
    if (!schema::tableExists(db, table))
        return;
    std::string names, marks;
    platform::Params values;
    for (const auto& [field, value] : fields) {
        if (!schema::fieldExists(db, table, field))
            continue;
        names += (names.empty() ? "" : ", ") + platform::quoteIdentifier(field);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    if (!values.empty())
        db.exec("INSERT INTO " + platform::quoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")", values);
}

void distributor(platform::Database& db)
{
    db.exec("UPDATE Distributor SET QV_ID = ?, D_Name = ?, D_Addr1 = ?, D_Addr2 = ?, D_City = ?, D_State = ?, "
            "D_Zip = ?, D_Phone = ?, D_Fax = ?, D_Lcontact = ?, D_Fcontact = ?, InvoiceMessage = ?",
            {"40312", "Kestrel Wholesale Supply", "1420 Central Avenue", "Building 3", "Albany", "NY", "12205",
             "5184590172", "5184590173", "Marsh", "Ellen", "Thank you for your business!"});
    db.exec("UPDATE Settings SET CustAdd_RangeBegin = ?, CustAdd_RangeEnd = ?, VendAdd_RangeBegin = ?",
            {1000, 5000, 100});
    db.exec("UPDATE Diskette_Programs SET ID_Number = ? WHERE Program_ID = ?", {"0000418822", "FL"});
    db.exec("UPDATE Diskette_Programs SET ID_Number = ? WHERE Program_ID = ?", {"MM20417", "MM"});
}

struct DemoCustomer {
    int number;
    const char* name;
    const char* address;
    const char* city;
    const char* zip;
    const char* phone;
};

const DemoCustomer customers[] = {
    {1001, "Corner Stop Market", "212 Madison Ave", "Albany", "12202", "5184621190"},
    {1002, "Quick Fuel #4", "88 Route 9W", "Glenmont", "12077", "5184370021"},
    {1003, "Delmar Convenience", "301 Kenwood Ave", "Delmar", "12054", "5184395512"},
    {1004, "Troy News & Tobacco", "17 Fourth St", "Troy", "12180", "5182740646"},
    {1005, "Lakeside Deli", "940 Saratoga Rd", "Ballston Lake", "12019", "5183990314"},
    {1006, "Riverside Food Mart", "55 Broadway", "Rensselaer", "12144", "5184493077"},
};

struct DemoItem {
    int number;
    const char* description;
    double upc;
    const char* alt;
    const char* programme;
    int pack;
    std::int64_t priceTicks;  // per carton, in ten-thousandths
};

const DemoItem items[] = {
    {10101, "VORNAK RED KING BOX", 12800010101.0, "VRK-10", "QV", 10, 689900},
    {10102, "VORNAK GOLD KING BOX", 12800010102.0, "VGK-10", "QV", 10, 689900},
    {10103, "VORNAK MENTHOL 100 BOX", 12800010103.0, "VM1-10", "QV", 10, 702500},
    {10104, "VORNAK SILVER KING SOFT", 12800010104.0, "VSK-10", "QV", 10, 675000},
    {20201, "BRELLIN FULL FLAVOR KING", 12300020201.0, "BFK-10", "ZR", 10, 641500},
    {20202, "BRELLIN LIGHT 100 BOX", 12300020202.0, "BL1-10", "ZR", 10, 652000},
    {20203, "BRELLIN MENTHOL KING BOX", 12300020203.0, "BMK-10", "ZR", 10, 652000},
};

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
                {"C_AltNumber", ""}});
    int sequence = 10;
    for (const DemoItem& i : items) {
        addRow(db, "Inventory",
               {{"Item_Number", i.number},
                {"Description", i.description},
                {"Upc_Number", i.upc},
                {"Item_Message", i.alt},
                {"Project_Identifier", i.programme},
                {"Pack", i.pack},
                {"CaseCount", 50},
                {"Sequence", sequence},
                {"Price1", Currency::fromTicks(i.priceTicks)},
                {"Price2", Currency::fromTicks(i.priceTicks + 2500)},
                {"Price_Class", 1},
                {"Sales_Category", 1},
                {"Cig_Promo_Code", 0},
                {"Inventory_Onhand", 240.0}});
        addRow(db, "Inventory_History", {{"Item_Number", i.number}});
        sequence += 10;
    }
}

// Four weeks of sales: every customer orders a few of the items each week.
void sales(platform::Database& db, platform::Date today)
{
    int invoice = 50001;
    for (int week = 4; week >= 1; --week) {
        for (std::size_t c = 0; c < std::size(customers); ++c) {
            const platform::Date date = platform::dates::addDays(today, -7 * week + static_cast<int>(c % 5));
            for (std::size_t i = 0; i < std::size(items); ++i) {
                if ((c + i + static_cast<std::size_t>(week)) % 3 != 0)
                    continue;
                const double cartons = static_cast<double>(1 + (c + i * 2 + static_cast<std::size_t>(week)) % 4);
                addRow(db, "Item_Tracking",
                       {{"C_Number", customers[c].number},
                        {"Promo_Number", 0},
                        {"Item_Number", items[i].number},
                        {"Quantity_Shipped", cartons},
                        {"Quantity_Ordered", cartons},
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

}  // namespace

void buildDemoDataFolder(const std::filesystem::path& dataFolder, platform::Date today)
{
    if (!platform::folderExists(dataFolder))
        platform::createFolder(dataFolder);
    const std::filesystem::path file = dataFolder / mainDbFileName;
    createMainDatabase(file);

    try {
        platform::Database db(file);
        platform::Transaction tx(db);
        distributor(db);
        customersAndItems(db);
        sales(db, today);
        openOrders(db, today);
        tx.commit();
    } catch (...) {
        // No half-built demo: the next start builds it again.
        platform::deleteFileIfExists(file);
        throw;
    }
}

}  // namespace shell
