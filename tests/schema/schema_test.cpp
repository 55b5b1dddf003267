/*
 * Tests the schema layer against real database files created in temporary folders. The cases cover
 * field names and their order, the one-row records and programme rows a new main database starts
 * with, and how each catalogue definition reads back from the file. They also cover size and rule
 * checks on write, adding a missing field to an older table, and refusing to create over an
 * existing file. testsupport helpers build each database, which is then queried through Database,
 * RecordSet and the catalogue. Failures are checked by error number through errorNumber.
 */
#include "schema/catalog.h"
#include "schema/create.h"

#include "common/error_number.h"
#include "common/temp_folder.h"
#include "platform/db.h"

#include <gtest/gtest.h>

using namespace platform;
using schema::DatabaseKind;
using testsupport::errorNumber;

namespace {

// Lists a table's column names in the order columns() returns them, so the comparisons below also
// fix the field order.
std::vector<std::string> fieldNames(Database& db, std::string_view table)
{
    std::vector<std::string> out;
    for (const auto& c : db.columns(table))
        out.push_back(c.name);
    return out;
}

TEST(Schema, TheSettingsRecordsHaveEveryFieldByItsExactName)
{
    testsupport::TempFolder folder;
    Database db(testsupport::createMainDatabase(folder));
    EXPECT_EQ(fieldNames(db, "Settings"),
              (std::vector<std::string>{"CustAdd_RangeBegin", "CustAdd_RangeEnd", "VendAdd_RangeBegin",
                                        "PickList_PageBreak", "Pricing_Option", "DisketteDrive", "wandport",
                                        "warehouseID", "MSA_OutputPath", "MSA_Select", "MSA_Include_Prices",
                                        "Invoice_FileName"}));
    EXPECT_EQ(fieldNames(db, "Distributor"),
              (std::vector<std::string>{"QV_ID", "D_Name", "D_Addr1", "D_Addr2", "D_City", "D_State", "D_Zip",
                                        "D_Phone", "D_Fax", "D_Lcontact", "D_Fcontact", "D_Logo", "InvoiceMessage",
                                        "Header_Line01", "Header_Line02", "Header_Line03", "Header_Line04",
                                        "Header_Line05", "Header_Line06", "Header_Line07", "Header_Message",
                                        "Footer_Message"}));
    EXPECT_EQ(fieldNames(db, "Diskette_Programs"),
              (std::vector<std::string>{"Program_ID", "Program_Desc", "ID_Number"}));
    // LocalControl exists only in the separate control database, which is created with its own
    // kind and file name.
    EXPECT_FALSE(db.hasTable("LocalControl"));  // that one lives in the control database

    testsupport::TempFolder here;
    Database control(testsupport::createDatabase(here, DatabaseKind::Control, "wscontrl.db"));
    EXPECT_EQ(fieldNames(control, "LocalControl"),
              (std::vector<std::string>{"DataPath", "InvoicePrinter", "PicklistPrinter"}));
    // The control database starts with exactly one LocalControl row.
    EXPECT_EQ(control.scalar("SELECT COUNT(*) FROM LocalControl").toInt64(), 1);
}

TEST(Schema, ANewMainDatabaseHoldsTheOneRowRecordsAndTheProgrammes)
{
    testsupport::TempFolder folder;
    Database db(testsupport::createMainDatabase(folder));
    auto settings = RecordSet::query(db, "SELECT * FROM Settings");
    ASSERT_EQ(settings.recordCount(), 1u);
    // The one Settings row holds 0 in wandport, a boolean in PickList_PageBreak and an empty
    // MSA_OutputPath.
    EXPECT_EQ(settings["wandport"].toInt64(), 0);
    EXPECT_EQ(settings["PickList_PageBreak"].kind(), Value::Kind::Bool);
    EXPECT_EQ(settings["MSA_OutputPath"].toText(), "");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Distributor").toInt64(), 1);

    // Rows are sorted by description, so the IDs come out in that order; FL appears twice because
    // two programme rows share that ID.
    auto programs = RecordSet::query(db, "select * from Diskette_Programs order by  program_desc");
    std::vector<std::string> ids;
    for (; !programs.eof(); programs.moveNext())
        ids.push_back(programs["Program_ID"].toText());
    EXPECT_EQ(ids, (std::vector<std::string>{"ZR", "FL", "FL", "MM", "R7", "US", "QV"}));
}

// Every definition reads back from the file as it was defined: the record
// layer relies on the declared types for sizes and value kinds.
TEST(Schema, TheFileDescribesEachFieldAsTheCatalogueDefinesIt)
{
    testsupport::TempFolder folder;
    // Each database kind gets its own file in the same folder, named after the kind's number.
    for (DatabaseKind kind : {DatabaseKind::Control, DatabaseKind::Main, DatabaseKind::Staging, DatabaseKind::Skus}) {
        auto file = testsupport::createDatabase(folder, kind, "db" + std::to_string(static_cast<int>(kind)) + ".db");
        Database db(file);
        for (const auto& table : schema::catalog().tables(kind)) {
            for (const auto& f : table.fields) {
                SCOPED_TRACE(table.name + "." + f.name);
                auto c = db.column(table.name, f.name);
                ASSERT_TRUE(c);
                EXPECT_EQ(c->type, f.type);
                if (f.type == FieldType::Text) {
                    // A text field declared with no positive size is stored with kDefaultTextSize.
                    EXPECT_EQ(c->size, f.size > 0 ? f.size : kDefaultTextSize);
                }
                // A Counter field never reads back as required, whatever its definition says;
                // defaults are checked only for presence.
                EXPECT_EQ(c->required, f.required && f.type != FieldType::Counter);
                EXPECT_EQ(c->defaultValue.has_value(), f.defaultValue.has_value());
            }
            for (const auto& i : table.indexes)
                EXPECT_EQ(db.indexFields(table.name, i.name), i.fields) << table.name << "." << i.name;
        }
    }
}

TEST(Schema, SizesFromTheDefinitionsAreCheckedOnWrite)
{
    testsupport::TempFolder folder;
    Database db(testsupport::createMainDatabase(folder));
    auto rs = RecordSet::table(db, "Distributor");
    rs.edit();
    // D_State takes at most two characters, so "CAL" throws FieldTooSmall. The catalogue sizes are
    // enforced on record edits and on plain SQL updates alike.
    EXPECT_EQ(errorNumber([&] { rs.setField("D_State", "CAL"); }), err::FieldTooSmall);
    rs.setField("D_State", "CA");
    rs.setField("Header_Message", std::string(5000, 'm'));  // a memo has no limit
    rs.update();
    EXPECT_EQ(errorNumber([&] { db.exec("UPDATE Settings SET Pricing_Option = 'ABCD'"); }), err::FieldTooSmall);
}

TEST(Schema, AddsAMissingFieldWithItsDefaultToAnExistingTable)
{
    testsupport::TempFolder folder;
    auto file = folder / "old.db";
    {
        // A main database from before the MULTICAT options.
        Database db = testsupport::newDatabase(file);
        // The old table is the catalogue's Settings without the two MSA fields, with one row whose
        // wandport is 4.
        schema::TableDef old = schema::catalog().table(DatabaseKind::Main, "Settings");
        std::erase_if(old.fields, [](const schema::FieldDef& f) {
            return f.name == "MSA_Select" || f.name == "MSA_OutputPath";
        });
        old.initialRows = {{{"wandport", 4}}};
        schema::createTable(db, old);
    }
    Database db(file);
    EXPECT_FALSE(schema::fieldExists(db, "Settings", "MSA_Select"));
    // addField matches the table name without regard to case. It returns true when it adds the
    // field and false when the field is already there.
    EXPECT_TRUE(schema::addField(db, DatabaseKind::Main, "settings", "MSA_Select"));
    EXPECT_TRUE(schema::addField(db, DatabaseKind::Main, "Settings", "MSA_OutputPath"));
    EXPECT_FALSE(schema::addField(db, DatabaseKind::Main, "Settings", "MSA_Select"));  // already there
    EXPECT_TRUE(schema::fieldExists(db, "Settings", "msa_select"));

    auto row = db.queryFirst("SELECT wandport, MSA_Select, MSA_OutputPath FROM Settings");
    EXPECT_EQ((*row)["wandport"].toInt64(), 4);
    EXPECT_EQ((*row)["MSA_Select"].toInt64(), 0);  // the existing row took the default
    EXPECT_EQ((*row)["MSA_OutputPath"].toText(), "");
    // The added field keeps its catalogue size of 50, so 51 characters throw FieldTooSmall.
    auto added = db.column("Settings", "MSA_OutputPath");
    EXPECT_EQ(added->size, 50);
    EXPECT_EQ(errorNumber([&] { db.exec("UPDATE Settings SET MSA_OutputPath = ?", {Value(std::string(51, 'x'))}); }),
              err::FieldTooSmall);

    // A field the catalogue does not define throws ItemNotFound, while fieldExists on a missing
    // table just returns false.
    EXPECT_EQ(errorNumber([&] { schema::addField(db, DatabaseKind::Main, "Settings", "NoSuchField"); }),
              err::ItemNotFound);
    EXPECT_FALSE(schema::fieldExists(db, "NoSuchTable", "x"));
}

TEST(Schema, AFieldDefinitionCarriesItsRules)
{
    testsupport::TempFolder folder;
    Database db = testsupport::newDatabase(folder / "rules.db");
    // Code takes up to four characters, refuses the empty string and null, and defaults to A. The
    // final {{}} adds one row with no values given, so every field takes its default.
    schema::createTable(db, schema::TableDef{"Rules",
                                             {schema::text("Code", 4).noZeroLength().isRequired().withDefault("A"),
                                              schema::currency("Amount").withDefault(Currency::parse("1.25").value()),
                                              schema::dateTime("When").withDefault(dates::make(2026, 1, 2))},
                                             {},
                                             {{}}});
    auto row = db.queryFirst("SELECT * FROM Rules");
    EXPECT_EQ((*row)["Code"].toText(), "A");
    EXPECT_EQ((*row)["Amount"].toCurrency(), Currency::parse("1.25").value());
    EXPECT_EQ((*row)["When"].toDateTime(), DateTime(dates::make(2026, 1, 2)));
    // The empty string breaks the no-zero-length rule with dberr::ZeroLengthText, and NULL breaks
    // the required rule with err::RequiredField.
    EXPECT_EQ(errorNumber([&] { db.exec("UPDATE Rules SET Code = ''"); }), dberr::ZeroLengthText);
    EXPECT_EQ(errorNumber([&] { db.exec("UPDATE Rules SET Code = NULL"); }), err::RequiredField);
}

TEST(Schema, CreatingOverAnExistingFileIsRefused)
{
    testsupport::TempFolder folder;
    auto file = testsupport::createMainDatabase(folder);
    // createDatabase refuses an existing file with DatabaseExists and leaves its Settings row in
    // place.
    EXPECT_EQ(errorNumber([&] { schema::createDatabase(file, DatabaseKind::Main); }), err::DatabaseExists);
    Database db(file);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Settings").toInt64(), 1);  // untouched
}

}  // namespace

namespace {

TEST(Schema, ItemCustomerAndVendorNumbersRunFrom1To999999)
{
    testsupport::TempFolder folder;
    Database db(testsupport::createMainDatabase(folder));
    // Each key field takes only whole numbers from 1 to 999999. 0, -5 and 1234567 must throw error
    // number 3317 with a description naming the field, while both ends of the range go in and
    // leave two rows.
    const std::pair<const char*, const char*> keys[] = {
        {"Inventory", "Item_Number"}, {"Customer", "C_Number"}, {"Vendor", "Primary_Vendor"}};
    for (const auto& [table, field] : keys) {
        const std::string insert = std::string("INSERT INTO ") + table + " (" + field + ") VALUES (?)";
        for (long long bad : {0LL, -5LL, 1234567LL}) {
            try {
                db.exec(insert, {Value(bad)});
                ADD_FAILURE() << table << " took " << bad;
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), 3317) << table;
                EXPECT_EQ(e.description(),
                          std::string("The field '") + field + "' takes a whole number from 1 to 999999.");
            }
        }
        db.exec(insert, {Value(1)});
        db.exec(insert, {Value(999999)});
        EXPECT_EQ(db.scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt64(), 2) << table;
    }
}

}  // namespace
