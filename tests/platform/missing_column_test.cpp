// A column that a statement needs and its table lacks (a data folder of an
// older version, or a damaged one) is told in the system's own words: the
// database, the table and the column, and why; the table is the one the
// statement names, found as the engine finds it.

#include "common/error_number.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/missing_column.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::TableAt;

const std::string kWhy = ": the data folder is of an older version of the program, or damaged.";

TEST(MissingColumn, EngineMessagesAreToldNamingTheDatabaseTheTableAndTheColumn)
{
    struct Case {
        const char* message;
        std::vector<TableAt> lacking;  // what the statement's tables tell
        std::string qualifier, column;  // what they are asked
        std::optional<std::string> words;
    };
    const std::vector<TableAt> tracking{{"Item_Tracking", "/data/wsdist.db"}};
    const std::string trackingLacks = "The database /data/wsdist.db has no column Invoice_Number in its table "
                                      "Item_Tracking" + kWhy;
    // clang-format off
    const Case cases[] = {
        {"table Item_Tracking has no column named Invoice_Number", tracking, "Item_Tracking", "Invoice_Number",
         trackingLacks},
        {"table main.Item_Tracking has no column named Invoice_Number", tracking, "main.Item_Tracking",
         "Invoice_Number", trackingLacks},
        {"no such column: Invoice_Number", tracking, "", "Invoice_Number", trackingLacks},
        {"no such column: i.Invoice_Number", tracking, "i", "Invoice_Number", trackingLacks},
        {"no such column: main.Item_Tracking.Invoice_Number", tracking, "main.Item_Tracking", "Invoice_Number",
         trackingLacks},
        {"no such column: \"Invoice_Number\" - should this be a string literal in single-quotes?", tracking, "",
         "Invoice_Number", trackingLacks},
        {"no such column: Price", {{"Import_Temp", "/data/wsdist.db"}, {"Item_Tracking", "/data/wsdist.db"}}, "",
         "Price", "The database /data/wsdist.db has no column Price in its tables Import_Temp or Item_Tracking" + kWhy},
        {"no such column: Price", {{"Item_Tracking", "/data/wsdist.db"}, {"Staged", "/data/staging.db"}}, "", "Price",
         "The database /data/wsdist.db has no column Price in its table Item_Tracking, nor the database "
         "/data/staging.db in its table Staged" + kWhy},
        // No table of a database file lacks it: the engine's words stay its own.
        {"no such column: Price", {}, "", "Price", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> asked;
        const auto lacking = [&](std::string_view qualifier, std::string_view column) {
            asked.push_back(std::string(qualifier) + "|" + std::string(column));
            return c.lacking;
        };
        const std::optional<platform::Error> e = platform::missingColumn(c.message, lacking);
        EXPECT_EQ(asked, std::vector<std::string>{c.qualifier + "|" + c.column});
        ASSERT_EQ(e.has_value(), c.words.has_value());
        if (e) {
            EXPECT_EQ(e->description(), *c.words);
            EXPECT_EQ(e->number(), platform::err::DatabaseError);
            EXPECT_TRUE(e->ownWords());
        }
    }
    for (const char* other : {"near \"SELEC\": syntax error", "no such table: Item_Tracking",
                              "table Item_Tracking has 3 columns but 4 values were supplied"}) {
        bool asked = false;
        EXPECT_FALSE(platform::missingColumn(other, [&](std::string_view, std::string_view) {
            asked = true;
            return std::vector<TableAt>{};
        })) << other;
        EXPECT_FALSE(asked) << other;
    }
}

// The tables of a statement that fails for a column none of them has,
// through the database: named as the engine finds them, whatever way the
// statement is run.
TEST(MissingColumn, TheTableNamedIsTheStatementsTableThatLacksTheColumn)
{
    const testsupport::TempFolder folder;
    const auto file = folder / "wsdist.db";
    const auto staging = folder / "staging.db";
    testsupport::newDatabase(staging).exec("CREATE TABLE Staged (Number INTEGER)");
    platform::Database db = testsupport::newDatabase(file);
    db.exec("CREATE TABLE People (Number INTEGER, Name TEXT)");
    db.exec("CREATE TABLE Orders (Number INTEGER, Total REAL)");
    db.exec("CREATE TEMP TABLE Work (Number INTEGER)");
    db.attach(staging, "staging");
    const std::string main = "The database " + file.string() + " has no column Foo in its ";
    struct Case {
        const char* sql;
        std::optional<std::string> words;
    };
    // clang-format off
    const Case cases[] = {
        {"SELECT Foo FROM People", main + "table People" + kWhy},
        {"SELECT Number FROM People WHERE Foo = 1", main + "table People" + kWhy},
        {"SELECT p.Foo FROM People p JOIN Orders o ON o.Number = p.Number", main + "table People" + kWhy},
        {"SELECT o.Foo FROM People AS p JOIN Orders AS o ON o.Number = p.Number", main + "table Orders" + kWhy},
        {"SELECT Orders.Foo FROM People, Orders", main + "table Orders" + kWhy},
        {"SELECT Foo FROM People, Orders", main + "tables People or Orders" + kWhy},
        {"SELECT Foo FROM People WHERE Name = 'Orders' /* Orders */ -- Orders", main + "table People" + kWhy},
        {"SELECT \"Number\" FROM [People] WHERE `Foo` = 1", main + "table People" + kWhy},
        {"INSERT INTO People (Number, Foo) VALUES (1, 2)", main + "table People" + kWhy},
        {"UPDATE Orders SET Total = Foo", main + "table Orders" + kWhy},
        {"SELECT Foo FROM staging.Staged", "The database " + staging.string() + " has no column Foo in its table "
                                           "Staged" + kWhy},
        // A temporary table is the program's own, made as it needs it.
        {"SELECT Foo FROM Work", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const platform::Error e = testsupport::errorOf([&] { db.exec(c.sql); });
        EXPECT_EQ(e.number(), platform::err::DatabaseError);
        EXPECT_EQ(e.ownWords(), c.words.has_value()) << e.description();
        if (c.words) {
            EXPECT_EQ(e.description(), *c.words);
        }
    }

    const std::string sql = "SELECT Foo FROM Orders";
    const std::function<void()> ways[] = {
        [&] { db.exec(sql); },
        [&] { db.execScript(sql); },
        [&] { db.scalar(sql); },
        [&] { db.query(sql); },
        [&] { db.queryFirst(sql); },
        [&] { platform::Statement(db, sql); },
    };
    for (const auto& way : ways)
        EXPECT_EQ(testsupport::errorOf(way).description(), main + "table Orders" + kWhy);
}

}  // namespace
