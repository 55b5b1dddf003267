/*
 * Checks shell::runSchemaUpgrades, which brings an older main database up to the current schema.
 * Each test builds a database lacking chosen fields, indexes or tables with createOldMainDatabase
 * and runs the upgrades while ScriptedMessages captures the boxes. The tests then compare columns,
 * rows, message texts and the sqlite_master text. They cover announced and silent upgrades,
 * half-applied ones, read-only and unwritable databases, and an error that stops the rest. They
 * also check that a second run changes nothing.
 */
#include "shell/schema_upgrades.h"

#include "common/error_number.h"
#include "common/other_user.h"
#include "common/temp_folder.h"
#include "old_main_database.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "schema/catalog.h"
#include "schema/create.h"
#include "startup_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

using platform::Database;
using platform::FieldType;
using platform::ScriptedMessages;
using platform::Value;
using schema::DatabaseKind;
using shelltest::createOldMainDatabase;

namespace {

// clang-format off
const std::vector<std::string> kAllMessages = {
    "New Customer Field Was Created",          "New MULTICAT COMBINED Fields Were Created",
    "New MULTICAT COMBINED Settings Were Created", "New Pricing Settings Were Created",
    "New Unit Fields Were Created",            "New MSA Description Field Created",
    "New Warnings Table Created",
};
// clang-format on

// "Table.Field" of every field the upgrades add.
// clang-format off
const std::set<std::string> kUpgradeFields = {
    "Customer.C_AltNumber",    "QVUirTable.Project_ID",   "QVUirTable.MSA_Category_Code",
    "Settings.MSA_Select",     "Settings.MSA_Include_Prices", "QVItemTracking.Pack",
    "QVItemTracking.Delivery_Code", "Inventory.MSA_Description",
};
// clang-format on

void expectField(Database& db, const char* table, const char* field, FieldType type, int size,
                 std::optional<Value> defaultValue = std::nullopt)
{
    // Adds "Table.Field" to every failure reported inside this call.
    SCOPED_TRACE(std::string(table) + "." + field);
    const auto c = db.column(table, field);
    // ASSERT returns only from this helper, so the calling test goes on with its next field.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, field);
    EXPECT_EQ(c->type, type);
    // Size is compared only for Text; callers pass 0 for Long fields, and that value is not
    // checked.
    if (type == FieldType::Text) {
        EXPECT_EQ(c->size, size);
    }
    // Every field the upgrades add is expected to be optional.
    EXPECT_FALSE(c->required);
    // The default is checked only when the caller names one.
    if (defaultValue) {
        ASSERT_TRUE(c->defaultValue);
        EXPECT_EQ(*c->defaultValue, *defaultValue);
    }
}

// The schema as SQLite holds it, to see that nothing changed.
std::vector<std::string> schemaText(Database& db)
{
    // One line per schema object, holding its type, name and CREATE SQL. Comparing two snapshots
    // detects any added column, index or table.
    std::vector<std::string> out;
    // ORDER BY makes the snapshot independent of sqlite_master's storage order. The sql column is
    // NULL for SQLite's automatic indexes, which is why it is read with textOr.
    for (const auto& row : db.query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"))
        out.push_back(row.at(0).textOr() + " " + row.at(1).textOr() + " " + row.at(2).textOr());
    return out;
}

TEST(SchemaUpgrades, AnOldDatabaseGainsEveryFieldAndTheTableWithTheMessagesInOrder)
{
    testsupport::TempFolder folder;
    const auto file = folder / "wsdist.db";
    // The default omitTables also drops Inventory_DoNotWarn, so the warnings-table upgrade runs as
    // well and gives the seventh message.
    createOldMainDatabase(file, kUpgradeFields);
    Database db(file);
    // A row already in QVItemTracking before Pack and Delivery_Code are added; the count check
    // later shows it survives.
    db.exec("INSERT INTO QVItemTracking (C_Number, Item_Number) VALUES (1, 2)");

    // Captures the boxes shown while it lives, so it must exist before the upgrades run.
    ScriptedMessages boxes;
    shell::runSchemaUpgrades(db);
    // All seven messages appear, in exactly the order of kAllMessages.
    EXPECT_EQ(boxes.texts(), kAllMessages);
    for (const auto& shown : boxes.shown()) {
        EXPECT_EQ(shown.request.title, platform::applicationTitle());
        EXPECT_EQ(shown.request.buttons, platform::Buttons::OK);
    }

    expectField(db, "Customer", "C_AltNumber", FieldType::Text, 30);
    expectField(db, "QVUirTable", "Project_ID", FieldType::Text, 2);
    expectField(db, "QVUirTable", "MSA_Category_Code", FieldType::Text, 6);
    // The two Settings fields default to 0, while Pack defaults to 1.
    expectField(db, "Settings", "MSA_Select", FieldType::Long, 0, Value(0));
    expectField(db, "Settings", "MSA_Include_Prices", FieldType::Long, 0, Value(0));
    expectField(db, "QVItemTracking", "Pack", FieldType::Long, 0, Value(1));
    expectField(db, "QVItemTracking", "Delivery_Code", FieldType::Text, 1);
    expectField(db, "Inventory", "MSA_Description", FieldType::Text, 50);
    // The new warnings table has the single Item column and starts empty.
    expectField(db, "Inventory_DoNotWarn", "Item", FieldType::Text, 50);
    EXPECT_EQ(db.columns("Inventory_DoNotWarn").size(), 1u);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Inventory_DoNotWarn").toInt64(), 0);

    // Every customer's ALT number is the empty text, not Null.
    for (const auto& row : db.query("SELECT C_AltNumber FROM Customer")) {
        // Existing customers are filled with empty text rather than left Null.
        EXPECT_EQ(row.at(0).kind(), Value::Kind::Text);
        EXPECT_EQ(row.at(0).toText(), "");
    }
    const auto settings = db.queryFirst("SELECT MSA_Select, MSA_Include_Prices FROM Settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings)["MSA_Select"].toInt64(), 0);
    EXPECT_EQ((*settings)["MSA_Include_Prices"].toInt64(), 0);
    // The work table's rows are left as they are.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM QVItemTracking").toInt64(), 1);

    // The second start: nothing to do, nothing shown, nothing changed.
    const auto before = schemaText(db);
    // Cleared so the check below sees only the second run's boxes.
    boxes.clear();
    shell::runSchemaUpgrades(db);
    EXPECT_TRUE(boxes.shown().empty());
    // An identical schema snapshot shows the second run altered nothing.
    EXPECT_EQ(schemaText(db), before);
}

TEST(SchemaUpgrades, TablesAnEarlierReleaseLackedAreCreatedSilentlyWithTheirFirstRows)
{
    testsupport::TempFolder folder;
    const auto file = folder / "wsdist.db";
    // Nothing is omitted from the remaining tables; four whole tables are missing instead.
    createOldMainDatabase(file, {}, {"Inventory_DoNotWarn", "Order_Header", "Order_Detail", "InputScreens"});
    Database db(file);

    ScriptedMessages boxes;
    shell::runSchemaUpgrades(db);
    // Only the warnings table is announced; the other three appear without a box.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"New Warnings Table Created"});
    for (const char* table : {"Order_Header", "Order_Detail", "InputScreens"})
        EXPECT_TRUE(schema::tableExists(db, table)) << table;
    const auto* screens = schema::catalog().find(DatabaseKind::Main, "InputScreens");
    ASSERT_TRUE(screens);
    // InputScreens receives exactly the catalog's initial rows for that table.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM InputScreens").toInt64(),
              static_cast<std::int64_t>(screens->initialRows.size()));
    // The two customers created earlier are untouched.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Customer").toInt64(), 2);
}

TEST(SchemaUpgrades, TheOrderHeadersPoMessageIsAddedSilentlyKeepingTheOrders)
{
    testsupport::TempFolder folder;
    const auto file = folder / "wsdist.db";
    // An empty omitTables keeps Inventory_DoNotWarn, so PO_Message is the only gap and no box is
    // expected.
    createOldMainDatabase(file, {"Order_Header.PO_Message"}, {});
    Database db(file);
    ASSERT_FALSE(schema::fieldExists(db, "Order_Header", "PO_Message"));
    db.exec("INSERT INTO Order_Header (Order_Number, C_Number) VALUES (7, 1)");

    ScriptedMessages boxes;
    shell::runSchemaUpgrades(db);
    EXPECT_TRUE(boxes.shown().empty());
    expectField(db, "Order_Header", "PO_Message", FieldType::Text, 50);
    // The order inserted before the upgrade is kept.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Order_Header WHERE Order_Number = 7").toInt64(), 1);
    const auto before = schemaText(db);
    shell::runSchemaUpgrades(db);
    EXPECT_EQ(schemaText(db), before);
}

TEST(SchemaUpgrades, TheIndexOfTheFKeyListWithoutPromotionsIsAddedSilentlyKeepingTheItems)
{
    testsupport::TempFolder folder;
    const auto file = folder / "wsdist.db";
    // The omitted name matches the index called Promo_Description, so createOldMainDatabase drops
    // that index and keeps the field.
    createOldMainDatabase(file, {"Inventory.Promo_Description"}, {});
    Database db(file);
    // indexFields is empty when the index does not exist.
    ASSERT_FALSE(db.indexFields("Inventory", "Promo_Description"));
    db.exec("INSERT INTO Inventory (Item_Number, Description) VALUES (?, ?)", {Value(7), Value("MINTS")});

    ScriptedMessages boxes;
    shell::runSchemaUpgrades(db);
    EXPECT_TRUE(boxes.shown().empty());
    // The recreated index covers Cig_Promo_Code then Description.
    EXPECT_EQ(db.indexFields("Inventory", "Promo_Description"),
              (std::vector<std::string>{"Cig_Promo_Code", "Description"}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Inventory WHERE Item_Number = ?", {Value(7)}).toInt64(), 1);
    const auto before = schemaText(db);
    shell::runSchemaUpgrades(db);
    EXPECT_EQ(schemaText(db), before);
}

TEST(SchemaUpgrades, AnIndexThatCannotBeMadeNowIsLeftForALaterStart)
{
    testsupport::TempFolder folder;
    const auto file = folder / "wsdist.db";
    createOldMainDatabase(file, {"Inventory.Promo_Description"}, {});
    ScriptedMessages boxes;
    {
        // On a read-only connection the index cannot be created; the run must not throw and must
        // leave the index absent.
        Database readOnly(file, Database::Mode::ReadOnly);
        EXPECT_NO_THROW(shell::runSchemaUpgrades(readOnly));
        EXPECT_FALSE(readOnly.indexFields("Inventory", "Promo_Description"));
    }
    Database db(file);
    shell::runSchemaUpgrades(db);
    EXPECT_TRUE(db.indexFields("Inventory", "Promo_Description"));
    // boxes spans both runs, so neither the failed attempt nor the later success shows a box.
    EXPECT_TRUE(boxes.shown().empty());
}

// A reporting workstation's user may read the data folder but not write it:
// the start goes on without the index (run as another OS user, as root
// writes every file).
TEST(SchemaUpgrades, StartUpOnADataFolderThatCanOnlyBeReadGoesOnWithoutTheNewIndex)
{
    // Only root can run the body as another OS user.
    SKIP_UNLESS_ROOT();
    shelltest::StartupFixture f;
    createOldMainDatabase(f.mainDb(), {"Inventory.Promo_Description"}, {});
    // The folder is 0755 and the file 0644, so the other user may read both but write neither.
    std::filesystem::permissions(f.data(), std::filesystem::perms(0755));
    std::filesystem::permissions(f.mainDb(), std::filesystem::perms(0644));
    // The lambda runs as another user, and its results come back as text through send and receive.
    testsupport::OtherUser reporting([&](testsupport::OtherUser& me) {
        ScriptedMessages boxes;
        const auto r = f.run();
        // Sends "completed", the start-up error's message, or "not completed".
        me.send(r.completed() ? "completed" : r.error ? r.error->message() : "not completed");
        for (const auto& text : boxes.texts())
            me.send(text);
    });
    EXPECT_EQ(reporting.receive(), "completed");
    // "(ended)" as the next text means no box text was sent.
    EXPECT_EQ(reporting.receive(), "(ended)") << "no box";
    // Opened afterwards by the test's own user, the database still lacks the index.
    EXPECT_FALSE(Database(f.mainDb()).indexFields("Inventory", "Promo_Description"));
}

TEST(SchemaUpgrades, AHalfAppliedUpgradeIsCompletedAtTheNextStart)
{
    // Each case omits one field of a check whose sibling field exists, as a partly applied upgrade
    // would leave it.
    struct Case {
        std::set<std::string> missing;  // one field of a check, not its first
        std::string message;
    };
    // clang-format off
    const Case cases[] = {
        {{"QVUirTable.Project_ID"}, "New MULTICAT COMBINED Fields Were Created"},
        {{"QVUirTable.MSA_Category_Code"}, "New MULTICAT COMBINED Fields Were Created"},
        {{"QVItemTracking.Delivery_Code"}, "New Unit Fields Were Created"},
        {{"QVItemTracking.Pack"}, "New Unit Fields Were Created"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Names the omitted field in any failure of this case.
        SCOPED_TRACE(*c.missing.begin());
        testsupport::TempFolder folder;
        createOldMainDatabase(folder / "wsdist.db", c.missing, {});
        Database db(folder / "wsdist.db");
        ScriptedMessages boxes;
        shell::runSchemaUpgrades(db);
        // Only that check's message is shown for completing the half-applied upgrade.
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message});
        // Afterwards every field in kUpgradeFields exists, so no later check was skipped.
        for (const auto& field : kUpgradeFields) {
            const auto dot = field.find('.');
            EXPECT_TRUE(schema::fieldExists(db, field.substr(0, dot), field.substr(dot + 1))) << field;
        }
    }
}

TEST(SchemaUpgrades, OnlyTheMissingSettingsFieldIsAddedAndAnnounced)
{
    testsupport::TempFolder folder;
    createOldMainDatabase(folder / "wsdist.db", {"Settings.MSA_Include_Prices"}, {});
    Database db(folder / "wsdist.db");
    // MSA_Select already exists; setting it to 2 shows that the upgrade leaves it alone.
    db.exec("UPDATE Settings SET MSA_Select = 2");
    ScriptedMessages boxes;
    shell::runSchemaUpgrades(db);
    // Only the pricing message is shown, because MSA_Include_Prices is the only Settings field
    // missing.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"New Pricing Settings Were Created"});
    EXPECT_EQ(db.scalar("SELECT MSA_Select FROM Settings").toInt64(), 2);
    EXPECT_EQ(db.scalar("SELECT MSA_Include_Prices FROM Settings").toInt64(), 0);
}

TEST(SchemaUpgrades, AnErrorOfTheFirstSixReachesStartUpAndStopsTheRest)
{
    testsupport::TempFolder folder;
    // Without QVUirTable, the check that adds fields to that table cannot find it.
    createOldMainDatabase(folder / "wsdist.db", kUpgradeFields, {"Inventory_DoNotWarn", "QVUirTable"});
    Database db(folder / "wsdist.db");
    ScriptedMessages boxes;
    // errorNumber runs the lambda and returns the number of the error it throws; here that is
    // ObjectNotFound.
    EXPECT_EQ(testsupport::errorNumber([&] { shell::runSchemaUpgrades(db); }), platform::err::ObjectNotFound);
    // The customer upgrade ran and was announced before the failing one.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"New Customer Field Was Created"});
    // A later upgrade never ran, so the error stopped the rest of the sequence.
    EXPECT_FALSE(schema::fieldExists(db, "Settings", "MSA_Select"));
}

TEST(SchemaUpgrades, TheWarningsTableUpgradeReportsItsOwnFailureAndStartUpGoesOn)
{
    testsupport::TempFolder folder;
    // The default omitTables leaves out only Inventory_DoNotWarn. Opened read-only, the database
    // makes creating that table the one upgrade that fails.
    createOldMainDatabase(folder / "wsdist.db", {});
    Database db(folder / "wsdist.db", Database::Mode::ReadOnly);
    ScriptedMessages boxes;
    // This upgrade reports its own failure in a box instead of throwing.
    EXPECT_NO_THROW(shell::runSchemaUpgrades(db));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().request.text, "Error Modifying Table");
    // The title starts with the prefix, and the next line checks that more text follows it.
    EXPECT_EQ(boxes.last().request.title.rfind("patchCheck570 Error: ", 0), 0u);
    EXPECT_GT(boxes.last().request.title.size(), std::string("patchCheck570 Error: ").size());
    // The warnings table was not created.
    EXPECT_FALSE(db.hasTable("Inventory_DoNotWarn"));
}

TEST(SchemaUpgrades, StartUpRunsThemOnAnOldDatabaseAndOnceOnly)
{
    shelltest::StartupFixture f;
    // StartupFixture::run performs the whole start-up, which includes the upgrades.
    createOldMainDatabase(f.mainDb(), kUpgradeFields);
    {
        ScriptedMessages boxes;
        const auto r = f.run();
        EXPECT_TRUE(r.completed());
        EXPECT_EQ(boxes.texts(), kAllMessages);
    }
    {
        ScriptedMessages boxes;
        const auto r = f.run();
        EXPECT_TRUE(r.completed());
        // The second start finds nothing missing and shows no box.
        EXPECT_TRUE(boxes.shown().empty());
    }
}

TEST(SchemaUpgrades, ADeliveredDatabaseNeedsNone)
{
    testsupport::TempFolder folder;
    // A database made by the current release already has every field, so nothing should change.
    Database db(testsupport::createMainDatabase(folder));
    const auto before = schemaText(db);
    ScriptedMessages boxes;
    shell::runSchemaUpgrades(db);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(schemaText(db), before);
}

}  // namespace
