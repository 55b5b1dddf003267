/*
 * Runs shell::runMulticatUpgrade on a main database built without the five MULTICAT fields, with a
 * recording progress sink. The fixture seeds two items, a promotion and customers whose
 * C_AuthorizedOnly is 0. The first test runs the upgrade twice to show that fields are filled only
 * in the run that adds them. The second makes every Customer update abort, to show that the whole
 * run is undone and that the error names the failing step.
 */
#include "shell/multicat_upgrade.h"

#include "common/temp_folder.h"
#include "old_main_database.h"
#include "platform/db.h"
#include "platform/progress.h"

#include <gtest/gtest.h>

namespace {

using platform::Database;
using platform::Value;

// clang-format off
const std::set<std::string> kMulticatFields = {
    "Inventory_Promotion.MSA_Promotion_Code", "Inventory_Promotion.MSA_Component", "Customer.C_ChainStore",
    "Inventory.MSA_Category_Code",            "Settings.MSA_OutputPath",
};
// clang-format on

// A database from before the MULTICAT fields, with two items (one of the ZR
// programme), a promotion and customers who refuse promotions.
class MulticatUpgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        // createOldMainDatabase removes any existing file and builds every main table without the
        // fields in kMulticatFields. It also inserts the two customers that the count check later
        // expects.
        shelltest::createOldMainDatabase(file, kMulticatFields);
        // Opened only after createOldMainDatabase has committed and its own connection has gone
        // out of scope.
        db = std::make_unique<Database>(file);
        // Item 1 is of programme ZR and item 2 of QV; only the ZR item is expected to get a
        // category code.
        db->exec("INSERT INTO Inventory (Item_Number, Project_Identifier) VALUES (1, 'ZR'), (2, 'QV')");
        db->exec("INSERT INTO Inventory_Promotion (Item_Number, Promotion) VALUES (1, 'Buy 2')");
        // Setting every customer to 0 lets the test see the upgrade turn C_AuthorizedOnly to 1.
        db->exec("UPDATE Customer SET C_AuthorizedOnly = 0");
    }
    Value value(const std::string& sql) { return db->scalar(sql); }
    // True when the column exists; after the failed run this shows no added column survived.
    bool hasField(const char* table, const char* field) { return db->column(table, field).has_value(); }

    // Declared before file, so the folder exists when file is initialised from folder.path().
    testsupport::TempFolder folder;
    std::filesystem::path file = folder.path() / "wsdist.db";
    // Held by pointer so it is opened in SetUp, after the file exists. Declared after folder, so
    // it is destroyed before the folder is removed.
    std::unique_ptr<Database> db;
    // Collects the STATUS lines the upgrade reports, across both runs of a test.
    platform::RecordingProgress progress;
};

TEST_F(MulticatUpgrade, AddsTheFieldsAndFillsThemOnceSoASecondRunKeepsWhatUsersChanged)
{
    const auto result = shell::runMulticatUpgrade(*db, progress);
    EXPECT_EQ(result.added, (std::vector<std::string>{"Inventory_Promotion.MSA_Promotion_Code",
                                                      "Inventory_Promotion.MSA_Component", "Customer.C_ChainStore",
                                                      "Inventory.MSA_Category_Code", "Settings.MSA_OutputPath"}));
    // Five fields but four status lines: the fields are added in four numbered patches.
    EXPECT_EQ(progress.statuses, (std::vector<std::string>{"STATUS: Begin Patch 01", "STATUS: Begin Patch 02",
                                                           "STATUS: Begin Patch 03", "STATUS: Begin Patch 04"}));
    EXPECT_EQ(value("SELECT MSA_Promotion_Code FROM Inventory_Promotion"), Value(""));
    EXPECT_FALSE(value("SELECT MSA_Component FROM Inventory_Promotion").toBool());
    // Both seeded customers end with an empty chain store and C_AuthorizedOnly 1, overriding the 0
    // set in SetUp.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Customer WHERE C_ChainStore = '' AND C_AuthorizedOnly = 1").toInt64(), 2);
    EXPECT_EQ(value("SELECT MSA_Category_Code FROM Inventory WHERE Item_Number = 1"), Value("005600"));
    // The QV item is left Null, not given an empty code.
    EXPECT_TRUE(value("SELECT MSA_Category_Code FROM Inventory WHERE Item_Number = 2").isNull());
    EXPECT_EQ(value("SELECT MSA_OutputPath FROM Settings"), Value(""));

    // Users edit between the runs; the second run finds every field.
    db->exec("UPDATE Inventory_Promotion SET MSA_Promotion_Code = 'X1', MSA_Component = 1");
    // Customer 1 goes back to 0, so a second fill of C_AuthorizedOnly would show here.
    db->exec("UPDATE Customer SET C_ChainStore = 'CH9', C_AuthorizedOnly = 0 WHERE C_Number = 1");
    db->exec("UPDATE Inventory SET MSA_Category_Code = '001234' WHERE Item_Number = 1");
    db->exec("UPDATE Settings SET MSA_OutputPath = 'out'");
    // changed() is false because no field is missing, so nothing is added and nothing is filled.
    EXPECT_FALSE(shell::runMulticatUpgrade(*db, progress).changed());
    EXPECT_EQ(value("SELECT MSA_Promotion_Code FROM Inventory_Promotion"), Value("X1"));
    EXPECT_TRUE(value("SELECT MSA_Component FROM Inventory_Promotion").toBool());
    EXPECT_EQ(value("SELECT C_ChainStore FROM Customer WHERE C_Number = 1"), Value("CH9"));
    EXPECT_FALSE(value("SELECT C_AuthorizedOnly FROM Customer WHERE C_Number = 1").toBool());
    EXPECT_EQ(value("SELECT MSA_Category_Code FROM Inventory WHERE Item_Number = 1"), Value("001234"));
    EXPECT_EQ(value("SELECT MSA_OutputPath FROM Settings"), Value("out"));
}

TEST_F(MulticatUpgrade, AFailureMidwayLeavesTheDatabaseAsItWasAndNamesItsStep)
{
    // Aborts any update on Customer, so the step that fills customers cannot complete.
    db->execScript("CREATE TRIGGER refuse BEFORE UPDATE ON Customer BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    try {
        shell::runMulticatUpgrade(*db, progress);
        FAIL() << "the upgrade went through";
    } catch (const shell::MulticatUpgradeFailed& e) {
        // The failing Customer fill is reported as step 2, with that patch's own message.
        EXPECT_EQ(e.step(), 2);
        EXPECT_EQ(e.stepMessage(), "PATCH 02 Error Adding New Fields");
    }
    // Columns on tables other than Customer are gone too, so the whole run is undone, not only the
    // failing statement.
    EXPECT_FALSE(hasField("Inventory_Promotion", "MSA_Promotion_Code"));
    EXPECT_FALSE(hasField("Customer", "C_ChainStore"));
    EXPECT_FALSE(hasField("Settings", "MSA_OutputPath"));
    // No transaction is left open after the failure.
    EXPECT_FALSE(db->inTransaction());
}

}  // namespace
