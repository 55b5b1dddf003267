/*
 * Builds a throwaway main database for manufacturer-file tests and fills it row by row. The
 * constructor creates the database inside a temporary folder, adds an "out" folder beside it, and
 * opens one connection that every helper shares. insert turns name/value pairs into a
 * parameterised INSERT. The distributor, item, promotion, component, customer and sale helpers
 * each call it with a fixed set of columns and defaults. count reads a table's row count back
 * through the same connection.
 */
#pragma once
// A main database in a temporary data folder with the rows a manufacturer
// file run reads: the distributor, items with promotions and components,
// customers and sales lines.

#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/value.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mfrtest {

using platform::Value;
using Fields = std::vector<std::pair<std::string, Value>>;

// Shorthand for platform::dates::make, so test rows can spell dates as day(2013, 1, 2).
inline platform::Date day(int y, unsigned m, unsigned d)
{
    return platform::dates::make(y, m, d);
}

// Field values for one Inventory row; unset fields keep these defaults, such as project "QV" and
// 20 sticks.
struct ItemSpec {
    long number = 0;
    std::string project = "QV";
    long promoCode = 0;
    double upc = 0;
    std::string description;
    std::string altDesc;
    long sticks = 20;
    double onHand = 0;
    double quarterly = 0;
    std::string upcRef;
};

class MfrFixture {
public:
    // Members are built in declaration order (folder, dbPath, output, db), so the temporary folder
    // exists before createMainDatabase and the "out" path use it, and the database file exists
    // before it is opened.
    MfrFixture()
        : dbPath(testsupport::createMainDatabase(folder)), output(folder / "out"),
          db(std::make_unique<platform::Database>(dbPath))
    {
        platform::createFolder(output);
    }

    void insert(const std::string& table, const Fields& fields)
    {
        // values.empty() marks the first pair because each value is pushed after its name is
        // added; {{"A",1},{"B",2}} gives names "A, B" and marks "?, ?".
        std::string names, marks;
        platform::Params values;
        for (const auto& [name, value] : fields) {
            names += (values.empty() ? "" : ", ") + name;
            marks += values.empty() ? "?" : ", ?";
            values.push_back(value);
        }
        // Table and column names go into the SQL text as written; only the values are bound, in
        // the order of fields.
        db->exec("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
    }

    // The database comes with one empty distributor row: it is filled in.
    void distributor(const std::string& qvId = "QV1234")
    {
        // Deleting first leaves exactly one distributor row, the one inserted below, whatever the
        // database held before.
        db->exec("DELETE FROM Distributor");
        insert("Distributor", {{"QV_ID", qvId},
                               {"D_Name", "Acme Wholesale"},
                               {"D_Addr1", "1 Main St"},
                               {"D_Addr2", ""},
                               {"D_City", "Springfield"},
                               {"D_State", "IL"},
                               {"D_Zip", "62701-123"},
                               {"D_Lcontact", "Smith"},
                               {"D_Fcontact", "Jo"},
                               {"D_Phone", "2175550100"},
                               {"D_Fax", "2175550101"}});
    }

    void item(const ItemSpec& s)
    {
        // Pack 10, Price_Class 1 and an empty MSA_Category_Code are the same for every item; only
        // the ItemSpec fields vary.
        insert("Inventory", {{"Item_Number", s.number},
                             {"Project_Identifier", s.project},
                             {"Cig_Promo_Code", s.promoCode},
                             {"Upc_Number", s.upc},
                             {"Cig_Upc_Ref", s.upcRef},
                             {"Description", s.description},
                             {"AltDesc", s.altDesc},
                             {"Cig_Sticks", s.sticks},
                             {"Pack", 10},
                             {"Price_Class", 1},
                             {"MSA_Category_Code", ""},
                             {"Inventory_Onhand", s.onHand},
                             {"Inventory_Quarterly", s.quarterly}});
    }

    void promotion(long item, const std::string& text)
    {
        insert("Inventory_Promotion", {{"Item_Number", item}, {"Promotion", text}});
    }
    void openPromotion(long number, const std::string& text)
    {
        insert("Inventory_OpenPromo", {{"Item_Number", number}, {"OpenPromotion", text}});
    }
    void component(long item, long component, double quantity)
    {
        insert("Inventory_Components", {{"Item_Number", item}, {"Component_Number", component}, {"Quantity", quantity}});
    }

    void customer(long number, const std::string& name, const std::string& address, const std::string& coName,
                  const std::string& city, const std::string& zip, long chain = 0)
    {
        // Every customer added here is in state "OH".
        insert("Customer", {{"C_Number", number},
                            {"C_Name", name},
                            {"C_Address", address},
                            {"C_CoName", coName},
                            {"C_City", city},
                            {"C_State", "OH"},
                            {"C_Zip", zip},
                            {"C_StatementAccount", chain}});
    }

    void sale(long customer, long item, double quantity, platform::Date date, long promo = 0, double price = 1.5)
    {
        // Without arguments, a line has promotion 0 and price 1.5.
        insert("Item_Tracking", {{"C_Number", customer},
                                 {"Promo_Number", promo},
                                 {"Item_Number", item},
                                 {"Quantity_Shipped", quantity},
                                 {"Invoice_Date", date},
                                 {"Price", price}});
    }

    std::int64_t count(const std::string& table)
    {
        // Goes through the shared connection, so it sees everything the helpers have inserted.
        return db->scalar("SELECT COUNT(*) FROM " + table).toInt64();
    }

    // Declared first, so it is built before the members that hold paths inside it and destroyed
    // after them, the open database included.
    testsupport::TempFolder folder;
    std::filesystem::path dbPath;
    std::filesystem::path output;
    std::unique_ptr<platform::Database> db;
};

// A text padded with blanks to `width`, for writing out expected records.
inline std::string pad(const std::string& text, std::size_t width)
{
    // pad("Dayton", 10) gives "Dayton" followed by four blanks.
    return text + std::string(width - text.size(), ' ');
}

}  // namespace mfrtest
