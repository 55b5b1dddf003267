/*
 * Exercises the database layer over SQLite: record sets that move, find, bookmark, edit, add and
 * delete rows of a table or query; paged sets and seek lists read in stretches; prepared
 * statements, cursors, batch inserts and nested transactions; typed values; compaction and its
 * leftovers; the engine's page memory and work cache; file-system and read errors; and the
 * write-conflict check. Most tests run on the DbTest fixture, which builds a fresh People table
 * before each test, so no test sees another's rows.
 */
#include "platform/db.h"

#include "common/error_number.h"
#include "common/temp_folder.h"
#include "platform/engine_memory.h"
#include "platform/file_io.h"
#include "platform/heartbeat.h"
#include "platform/seek_list.h"
#include "platform/work_cache.h"
#include "schema/create.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

using namespace platform;
using testsupport::errorNumber;

namespace {

// A small table with one field of every storage kind. Its rows, in rowid
// order: charlie (3), Alice (1), bob (2), Dave (5).
schema::TableDef people()
{
    using namespace schema;
    // Each initial row fills the required Code and leaves the counter Id to the table; Price is
    // passed as a Value so a row can hold Null.
    auto row = [](int number, const char* name, Value price) {
        return InitialRow{{"Number", number}, {"Name", name}, {"Code", "C"}, {"Price", price}};
    };
    // clang-format off
    return TableDef{
        "People",
        {counter("Id"), longInt("Number"), text("Name", 10), text("Code", 4).isRequired(), currency("Price"),
         dateTime("Seen"), yesNo("Active").withDefault(Value::boolean(false)), doubleField("Ratio"), memo("Notes"),
         byteField("Small")},
        {uniqueIndex("Number", {"Number"}), index("Name", {"Name"})},
        {row(3, "charlie", Currency::fromTicks(12500)), row(1, "Alice", Value::null()), row(2, "bob", Value::null()),
         row(5, "Dave", Value::null())},
    };
    // clang-format on
}

class DbTest : public ::testing::Test {
protected:
    // Each test gets an empty database file in its own temporary folder. Tests that need the file
    // closed, for compaction or other connections, release db first.
    void SetUp() override
    {
        db = std::make_unique<Database>(testsupport::emptyDatabaseFile(file));
        schema::createTable(*db, people());
    }

    // The People table in Number order, which opens on Alice (Number 1).
    RecordSet byNumber() { return RecordSet::table(*db, "People", TableOptions().byIndex("Number")); }

    // `rows` people numbered from 100, each with notes of `length` characters.
    void addPeopleWithNotes(int rows, std::size_t length)
    {
        // One transaction and one prepared statement serve all rows, so they commit together;
        // Numbers start at 100, clear of the initial 1, 2, 3 and 5, and Code 'B' fills the
        // required field.
        Transaction tx(*db);
        Statement add(*db, "INSERT INTO People (Number, Code, Notes) VALUES (?, 'B', ?)");
        for (int n = 0; n < rows; ++n)
            add.exec({Value(100 + n), Value(std::string(length, 'x'))});
        tx.commit();
    }

    std::vector<std::string> names(RecordSet& rs)
    {
        std::vector<std::string> out;
        // Starting with moveFirst lists the whole set from wherever it stands, and leaves it at
        // eof.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out.push_back(rs["Name"].toText());
        return out;
    }

    testsupport::TempFolder folder;
    std::filesystem::path file = folder / "test.db";
    std::unique_ptr<Database> db;
};

TEST_F(DbTest, MovesThroughATableInIndexOrderWithBofAndEof)
{
    RecordSet rs = byNumber();
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs["Number"].toInt64(), 1);  // opens on the first row
    EXPECT_EQ(rs.recordCount(), 4u);
    EXPECT_EQ(names(rs), (std::vector<std::string>{"Alice", "bob", "charlie", "Dave"}));
    EXPECT_TRUE(rs.eof());
    // Past the last row eof is set, and both moving on and reading a field raise NoCurrentRecord.
    EXPECT_EQ(errorNumber([&] { rs.moveNext(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { (void)rs["Name"]; }), err::NoCurrentRecord);

    rs.moveLast();
    EXPECT_EQ(rs["Name"].toText(), "Dave");
    rs.movePrevious();
    EXPECT_EQ(rs["Name"].toText(), "charlie");
    rs.moveFirst();
    // Moving back from the first row sets bof; another movePrevious there fails like moveNext at
    // eof.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(errorNumber([&] { rs.movePrevious(); }), err::NoCurrentRecord);

    // Without an index the order is the rowid's.
    RecordSet plain = RecordSet::table(*db, "people");
    // The table name matches in any case: "people" opens People, here in rowid order.
    EXPECT_EQ(names(plain), (std::vector<std::string>{"charlie", "Alice", "bob", "Dave"}));
}

TEST_F(DbTest, AnEmptySetIsAtBofAndEofAndHasNoCurrentRecord)
{
    // No Number exceeds 100, so the set opens at bof and eof together, and every call that needs a
    // current row raises NoCurrentRecord.
    RecordSet rs = RecordSet::table(*db, "People", TableOptions().where(Criteria("Number", CompareOp::Gt, 100)));
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0u);
    EXPECT_EQ(errorNumber([&] { rs.moveFirst(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.edit(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.deleteCurrent(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { (void)rs.bookmark(); }), err::NoCurrentRecord);
}

TEST_F(DbTest, FindsOnTablesAndQueriesAlikeWithTheNoMatchFlag)
{
    // The same finds run on an updatable table set and a read-only query set; updatable() names
    // each one in the trace.
    std::vector<RecordSet> sets;
    sets.push_back(byNumber());
    sets.push_back(RecordSet::query(*db, "SELECT * FROM People ORDER BY Number"));
    for (RecordSet& rs : sets) {
        SCOPED_TRACE(rs.updatable() ? "table" : "query");
        EXPECT_TRUE(rs.findFirst(Criteria("Name", CompareOp::Eq, "BOB")));  // case ignored
        EXPECT_FALSE(rs.noMatch());
        EXPECT_EQ(rs["Number"].toInt64(), 2);

        // findNext searches after the current row; with only one bob there is none, so noMatch is
        // set and the position stays.
        EXPECT_FALSE(rs.findNext(Criteria("Name", CompareOp::Eq, "bob")));
        EXPECT_TRUE(rs.noMatch());
        EXPECT_EQ(rs["Number"].toInt64(), 2);  // a failed find keeps the position

        // All criteria must hold: Number 2 or more with a name starting with D leaves only Dave
        // (5).
        EXPECT_TRUE(rs.findFirst({{"Number", CompareOp::Ge, 2}, {"Name", CompareOp::StartsWith, "D"}}));
        EXPECT_EQ(rs["Name"].toText(), "Dave");
        // StartsWith takes "%" literally, so it finds no name instead of every name.
        EXPECT_FALSE(rs.findFirst(Criteria("Name", CompareOp::StartsWith, "%")));  // no pattern characters
        // Only charlie has a Price, so NotNull finds her.
        EXPECT_TRUE(rs.findFirst(Criteria("Price", CompareOp::NotNull)));
        EXPECT_EQ(rs["Name"].toText(), "charlie");

        // An unknown field or a text value for a long-integer field is refused with its own error
        // number.
        EXPECT_EQ(errorNumber([&] { rs.findFirst(Criteria("Nope", CompareOp::Eq, 1)); }), dberr::UnknownField);
        EXPECT_EQ(errorNumber([&] { rs.findFirst(Criteria("Number", CompareOp::Eq, "abc")); }),
                  dberr::CriteriaTypeMismatch);
    }
    // SQL criteria with bound values on a table record set.
    RecordSet rs = byNumber();
    // SQL criteria take bound values: Number * 2 = 10 and a name like "d%" both pick Dave (5). The
    // query set refuses SQL criteria with NotSupported.
    EXPECT_TRUE(rs.findFirst(Criteria::sql("Number * 2 = ? AND Name LIKE ?", {Value(10), Value("d%")})));
    EXPECT_EQ(rs["Name"].toText(), "Dave");
    EXPECT_EQ(errorNumber([&] { sets[1].findFirst(Criteria::sql("Number = 1")); }), dberr::NotSupported);
}

TEST_F(DbTest, SetsTheIndexThatOrdersATableByItsName)
{
    RecordSet rs = byNumber();
    // Switching the index reorders the set, and the lower-case name finds the index Name.
    rs.setIndex("name");  // index names ignore case
    EXPECT_EQ(names(rs), (std::vector<std::string>{"Alice", "bob", "charlie", "Dave"}));

    RecordSet noIndex = RecordSet::table(*db, "People");
    // An index name that does not exist raises ItemNotFound; a query set takes no index at all and
    // raises NotSupported.
    EXPECT_EQ(errorNumber([&] { noIndex.setIndex("Missing"); }), err::ItemNotFound);
    RecordSet query = RecordSet::query(*db, "SELECT * FROM People");
    EXPECT_EQ(errorNumber([&] { query.setIndex("Name"); }), dberr::NotSupported);
}

TEST_F(DbTest, BookmarksReturnToARowAndSurviveARequery)
{
    RecordSet rs = byNumber();
    rs.findFirst(Criteria("Name", CompareOp::Eq, "charlie"));
    // The bookmark holds charlie's row whatever the set does next; moveTo returns to it from the
    // first row.
    Bookmark mark = rs.bookmark();
    rs.moveFirst();
    rs.moveTo(mark);
    EXPECT_EQ(rs["Name"].toText(), "charlie");

    db->exec("INSERT INTO People (Number, Name, Code) VALUES (0, 'Zero', 'Z')");
    // requery(true) reruns the query but keeps the current row: Zero, with Number 0, now sorts
    // first, so charlie moves from position 2 to 3, counted from zero.
    rs.requery(true);
    EXPECT_EQ(rs.recordCount(), 5u);
    EXPECT_EQ(rs["Name"].toText(), "charlie");  // kept its place
    EXPECT_EQ(rs.absolutePosition(), 3);
    rs.requery();
    EXPECT_EQ(rs["Name"].toText(), "Zero");  // a plain requery starts over

    // A bookmark of no row raises InvalidBookmark.
    EXPECT_EQ(errorNumber([&] { rs.moveTo(Bookmark{999}); }), dberr::InvalidBookmark);
}

// A paged set (each page found by a seek after the last row read) lists
// the rows the whole set lists, in the same order: across Null keys,
// equal keys over page boundaries, currency and date keys, and a filter.
TEST_F(DbTest, APagedSetListsTheRowsAWholeSetLists_InTheSameOrder)
{
    // 700 rows: every fifth name Null, every seventh price Null and every eleventh date Null, with
    // few distinct values, so equal keys run across page boundaries; "B" and "b" are equal, as
    // text ignores case.
    const char* names[] = {nullptr, "a", "B", "c", "b"};
    for (int n = 0; n < 700; ++n) {
        const Value name = names[n % 5] ? Value(names[n % 5]) : Value::null();
        const Value price = n % 7 ? Value(Currency::fromTicks((n % 3) * 10000)) : Value::null();
        const Value seen = n % 11 ? Value(DateTime(dates::make(2026, 1 + static_cast<unsigned>(n % 12), 1 + static_cast<unsigned>(n % 5)))) : Value::null();
        db->exec("INSERT INTO People (Number, Name, Code, Price, Seen) VALUES (?, ?, 'C', ?, ?)",
                 {Value(100 + n), name, price, seen});
    }
    // Takes the set by value, reads it to the end and lists each row's bookmark key, so two sets
    // compare by which rows they hold and in what order.
    const auto rowids = [](RecordSet rs) {
        std::vector<std::int64_t> out;
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.bookmark().key);
        return out;
    };
    // Index order, a two-field order on currency then date, a two-field order under a filter, and
    // plain rowid order.
    const std::vector<TableOptions> orders = {
        TableOptions().byIndex("Name"),
        TableOptions().orderedBy({"Price", "Seen"}),
        TableOptions().orderedBy({"Name", "Price"}).where(Criteria("Number", CompareOp::Gt, 150)),
        TableOptions(),
    };
    for (const TableOptions& whole : orders) {
        // The paged set differs from the whole one only by inPages, so any difference in rows or
        // order comes from paging.
        TableOptions paged = whole;
        paged.inPages();
        RecordSet rs = RecordSet::table(*db, "People", paged);
        const std::size_t count = RecordSet::table(*db, "People", whole).recordCount();
        EXPECT_EQ(rs.recordCount(), count);  // counted when it opens
        EXPECT_EQ(rowids(std::move(rs)), rowids(RecordSet::table(*db, "People", whole)));
    }

    // A row not read yet is found by its bookmark; moveLast reads to the end.
    RecordSet whole = RecordSet::table(*db, "People", TableOptions().byIndex("Name"));
    whole.moveLast();
    const Bookmark last = whole.bookmark();
    RecordSet rs = RecordSet::table(*db, "People", TableOptions().byIndex("Name").inPages());
    // The bookmark of the last row, not yet read, is found all the same: its position is the whole
    // set's count less one.
    rs.moveTo(last);
    EXPECT_EQ(rs.absolutePosition(), static_cast<long>(whole.recordCount()) - 1);
    rs.moveFirst();
    rs.moveLast();
    EXPECT_EQ(rs.bookmark(), last);
}

// A row the set edits so that it sorts after the rows read so far is still
// listed once.
TEST_F(DbTest, APagedSetListsARowItMovedOnce)
{
    // 300 rows named m sort after Alice, bob, charlie and Dave. Renaming Alice to zz moves her
    // past every m, into pages not yet read; 304 rows with one zz show she is listed once.
    for (int n = 0; n < 300; ++n)
        db->exec("INSERT INTO People (Number, Name, Code) VALUES (?, 'm', 'C')", {Value(100 + n)});
    RecordSet rs = RecordSet::table(*db, "People", TableOptions().byIndex("Name").inPages());
    ASSERT_EQ(rs["Name"].toText(), "Alice");
    rs.edit();
    rs.setField("Name", "zz");
    rs.update();
    std::size_t seen = 0, edited = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ++seen;
        edited += rs["Name"].toText() == "zz";
    }
    EXPECT_EQ(seen, 304u);
    EXPECT_EQ(edited, 1u);
}

// A list read in stretches gives every row at its place whatever order it
// is looked at in: down, up from the middle, by jumps.
TEST_F(DbTest, AListReadInStretchesGivesEachRowAtItsPlace)
{
    // 230 rows: every 13th name Null, the rest one of 17 names, so order by Name alone has many
    // ties that rowid breaks.
    for (int n = 0; n < 230; ++n)
        db->exec("INSERT INTO People (Number, Name, Code) VALUES (?, ?, 'C')",
                 {Value(100 + n), n % 13 ? Value("N" + std::to_string(n % 17)) : Value::null()});
    // The list leaves out Number 2 through a bound value. Ordering last by rowid gives every row
    // one fixed place.
    ListQuery query;
    query.columns = "Number, Name";
    query.from = "People";
    query.where = "Number <> ?";
    query.params = {Value(2)};
    query.order = {"Name", "rowid"};
    std::vector<std::int64_t> whole;
    // The same rows in one query, as the reference order: 4 + 230 - 1 = 233.
    for (const Row& r : db->query("SELECT Number FROM People WHERE Number <> 2 ORDER BY Name, rowid"))
        whole.push_back(r.at(0).asLong());

    const auto numberAt = [](SeekList& list, std::size_t i) { return list.at(i)->at(0).asLong(); };
    // Stretches of 16 rows. Reading each place in turn crosses many stretch boundaries, and the
    // place past the end gives nullptr.
    SeekList down(*db, query, 16);
    ASSERT_EQ(down.count(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(numberAt(down, i), whole[i]) << i;
    EXPECT_EQ(down.at(whole.size()), nullptr);

    SeekList up(*db, query, 16);
    // firstAtOrAfter seeks on the first order field; "n5" finds the first N5 row, as text ignores
    // case, and the row before it has another name.
    const auto middle = up.firstAtOrAfter(Value("n5"));
    ASSERT_TRUE(middle);
    EXPECT_EQ((*up.at(*middle))["Name"].toText(), "N5");
    EXPECT_NE((*up.at(*middle - 1))["Name"].toText(), "N5");
    // Counts down from the middle to 0; the i-- > 0 test stops before the unsigned index would
    // pass below zero.
    for (std::size_t i = *middle + 1; i-- > 0;)
        ASSERT_EQ(numberAt(up, i), whole[i]) << i;

    SeekList jumps(*db, query, 16);
    // Jumps back and forth, to both ends (0 and 232) and to the neighbours 149 to 151.
    for (std::size_t i : {200u, 3u, 150u, 151u, 149u, 232u, 0u})
        EXPECT_EQ(numberAt(jumps, i), whole[i]) << i;
    // positionOf gives the place in the list order of the row that matches the condition.
    for (std::size_t i : {0u, 3u, 17u, 77u, 232u})  // rows without a name (first) and with
        EXPECT_EQ(jumps.positionOf("Number = ?", {Value(whole[i])}), i) << i;
    EXPECT_EQ(jumps.positionOf("Number = ?", {Value(2)}), std::nullopt);  // not in the list
    // No name sorts at or after "ZZ", so there is no place.
    EXPECT_EQ(jumps.firstAtOrAfter(Value("ZZ")), std::nullopt);
}

TEST_F(DbTest, AddsARowWithDefaultsAndAFreshCounter)
{
    RecordSet rs = byNumber();
    rs.moveLast();
    // addNew builds a pending row while the set stays on Dave; Active already holds its Yes/No
    // default.
    rs.addNew();
    EXPECT_EQ(rs.editMode(), RecordSet::EditMode::Add);
    EXPECT_EQ(rs["Active"].kind(), Value::Kind::Bool);  // the default shows before saving
    rs.setField("Number", 9);
    rs.setField("Name", "Eve");
    rs.setField("Code", "E");
    rs.setField("Seen", dates::make(2026, 12, 12));
    rs.update();
    EXPECT_EQ(rs["Name"].toText(), "Dave");  // still on the row current before addNew
    // lastModified holds a bookmark to the row just stored.
    ASSERT_TRUE(rs.lastModified());
    rs.moveTo(*rs.lastModified());
    EXPECT_EQ(rs["Name"].toText(), "Eve");
    // The counter gives the fifth row of the table 5.
    EXPECT_EQ(rs["Id"].toInt64(), 5);
    EXPECT_FALSE(rs["Active"].toBool());
    EXPECT_EQ(rs["Seen"].toDateTime(), DateTime(dates::make(2026, 12, 12)));
    EXPECT_TRUE(rs["Price"].isNull());
    EXPECT_EQ(rs.recordCount(), 5u);
    // 'eve' finds Eve, as text compares without regard to case.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People WHERE Name = 'eve'").toInt64(), 1);
}

TEST_F(DbTest, AddingAtEofStaysAtEof)
{
    // forAppending opens with no rows, though four are stored, and an added row leaves the set at
    // eof; the table then holds 4 + 1 = 5.
    RecordSet rs = RecordSet::table(*db, "People", TableOptions().forAppending());
    EXPECT_EQ(rs.recordCount(), 0u);
    rs.addNew();
    rs.setField("Name", "New");
    rs.setField("Code", "N");
    rs.update();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People").toInt64(), 5);
}

TEST_F(DbTest, EditsAndCancelsAndRefusesWritesOutsideAnEdit)
{
    RecordSet rs = byNumber();
    // setField and update outside an edit or addNew raise UpdateWithoutEdit.
    EXPECT_EQ(errorNumber([&] { rs.setField("Name", "x"); }), dberr::UpdateWithoutEdit);
    EXPECT_EQ(errorNumber([&] { rs.update(); }), dberr::UpdateWithoutEdit);

    rs.edit();
    rs.setField("Name", "Alicia");
    EXPECT_EQ(rs["Name"].toText(), "Alicia");  // the pending value
    // cancelUpdate drops the pending value, and the field shows the stored one again.
    rs.cancelUpdate();
    EXPECT_EQ(rs["Name"].toText(), "Alice");

    rs.edit();
    rs.setField("Name", "Alicia");
    rs.setField("Active", true);
    rs.update();
    EXPECT_EQ(rs["Name"].toText(), "Alicia");
    // A bool written to Active comes back as a Bool, not as a number.
    EXPECT_EQ(rs["Active"].kind(), Value::Kind::Bool);
    EXPECT_EQ(db->scalar("SELECT Name FROM People WHERE Number = 1").toText(), "Alicia");

    rs.edit();
    rs.setField("Name", "Moved");
    rs.moveNext();  // moving drops the pending edit
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People WHERE Name = 'Moved'").toInt64(), 0);

    // Id is a counter, so setting it inside an edit raises FieldNotUpdatable.
    EXPECT_EQ(errorNumber([&] {
                  rs.edit();
                  rs.setField("Id", 77);
              }),
              dberr::FieldNotUpdatable);
    RecordSet readOnly = RecordSet::table(*db, "People", TableOptions().asReadOnly());
    // A read-only set refuses at edit, before any field is set.
    EXPECT_EQ(errorNumber([&] { readOnly.edit(); }), dberr::ReadOnly);
}

TEST_F(DbTest, DeletesTheCurrentRowAndMovesOnToTheNext)
{
    RecordSet rs = byNumber();
    rs.moveNext();  // bob
    // deleteCurrent leaves the position on the deleted row: reading it raises RecordDeleted and
    // the set is not at eof until moveNext goes on to charlie.
    rs.deleteCurrent();
    EXPECT_EQ(errorNumber([&] { (void)rs["Name"]; }), dberr::RecordDeleted);
    EXPECT_FALSE(rs.eof());
    rs.moveNext();
    EXPECT_EQ(rs["Name"].toText(), "charlie");
    EXPECT_EQ(rs.recordCount(), 3u);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People WHERE Name = 'bob'").toInt64(), 0);

    // Deleting every row from the front.
    rs.moveFirst();
    // Each pass deletes the current row and moves on, so the loop ends at eof with the table
    // empty.
    while (!rs.eof()) {
        rs.deleteCurrent();
        rs.moveNext();
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People").toInt64(), 0);
}

TEST_F(DbTest, SkipsRowsDeletedElsewhereMeanwhile)
{
    RecordSet rs = byNumber();
    // A row deleted by a statement outside the set is skipped: moveNext from Alice goes straight
    // to charlie, and the count drops to 3.
    db->exec("DELETE FROM People WHERE Number = 2");
    rs.moveNext();
    EXPECT_EQ(rs["Name"].toText(), "charlie");
    EXPECT_EQ(rs.recordCount(), 3u);
}

TEST_F(DbTest, RefusesBadValuesWithTheEngineErrors)
{
    // Each case sets one field in the same pending edit; error 0 means the value was taken. Small
    // is a byte field, 0 to 255, and 3,000,000,000 is beyond Number's range.
    RecordSet rs = byNumber();
    rs.edit();
    struct Case {
        const char* field;
        Value value;
        int error;
    };
    // clang-format off
    const Case cases[] = {
        {"Name", "12345678901", err::FieldTooSmall},   // 11 characters for a Text(10)
        {"Name", "Zoë Zoë Zö", 0},                       // 10 characters, more bytes
        {"Small", 256, err::Overflow},
        {"Small", 255, 0},
        {"Number", 3000000000.0, err::Overflow},
        {"Number", "abc", dberr::DataTypeConversion},
        {"Seen", "not a date", dberr::DataTypeConversion},
        {"Nope", 1, err::ItemNotFound},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(errorNumber([&] { rs.setField(c.field, c.value); }), c.error) << c.field;
    // Drops the pending values, so none of the accepted ones is stored.
    rs.cancelUpdate();

    // The same rules hold for SQL that writes the table.
    EXPECT_EQ(errorNumber([&] { db->exec("UPDATE People SET Name = ? WHERE Number = 1", {Value("12345678901")}); }),
              err::FieldTooSmall);
    // SQL writes meet the same checks: 300 overflows the byte field, a double for Price and text
    // for Seen are refused, and Alice's name stays as it was.
    EXPECT_EQ(errorNumber([&] { db->exec("UPDATE People SET Small = 300"); }), err::Overflow);
    EXPECT_EQ(errorNumber([&] { db->exec("UPDATE People SET Price = 1.5"); }), dberr::DataTypeConversion);
    EXPECT_EQ(errorNumber([&] { db->exec("UPDATE People SET Seen = '12/12/2026'"); }), dberr::DataTypeConversion);
    EXPECT_EQ(db->scalar("SELECT Name FROM People WHERE Number = 1").toText(), "Alice");
}

TEST_F(DbTest, DuplicateKeysAndMissingRequiredValuesAreRefusedOnSave)
{
    RecordSet rs = byNumber();
    rs.addNew();
    rs.setField("Number", 2);
    rs.setField("Code", "D");
    // Number 2 is bob's under the unique index, so the save fails on a duplicate key.
    EXPECT_EQ(errorNumber([&] { rs.update(); }), err::DuplicateKey);
    EXPECT_EQ(rs.editMode(), RecordSet::EditMode::Add);  // the pending row stays to be mended
    rs.setField("Number", 6);
    rs.update();

    rs.addNew();
    rs.setField("Number", 7);
    // The row has no Code, which is required; the error names the field as People.Code.
    try {
        rs.update();
        FAIL() << "a row without its required Code was saved";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::RequiredField);
        EXPECT_NE(e.description().find("People.Code"), std::string::npos);
    }
    // An SQL insert meets the same unique index: Number 1 is Alice's.
    EXPECT_EQ(errorNumber([&] { db->exec("INSERT INTO People (Number, Code) VALUES (1, 'X')"); }),
              err::DuplicateKey);
}

TEST_F(DbTest, APreparedStatementRunsAgainWithNewValuesAndAfterAnError)
{
    Statement insert(*db, "INSERT INTO People (Number, Name, Code) VALUES (?, ?, 'C')");
    Statement find(*db, "SELECT Name, Price FROM People WHERE Number = ?");
    // exec returns the count of rows changed. After the duplicate key the same statement runs
    // again with 7.
    EXPECT_EQ(insert.exec({Value(6), Value("Eve")}), 1);
    EXPECT_EQ(errorNumber([&] { insert.exec({Value(6), Value("Twin")}); }), err::DuplicateKey);
    EXPECT_EQ(insert.exec({Value(7), Value("Fay")}), 1);

    auto eve = find.first({Value(6)});
    ASSERT_TRUE(eve);
    EXPECT_EQ((*eve)["Name"].toText(), "Eve");
    // first returns the first row or nothing; Price comes back as currency, typed by its column.
    EXPECT_EQ(find.first({Value(3)})->at(1), Value(Currency::fromTicks(12500)));  // typed by the column
    EXPECT_FALSE(find.first({Value(99)}));
    EXPECT_EQ(find.first({Value(7)})->at(0).toText(), "Fay");
    // A statement between rows holds no lock: a transaction commits meanwhile.
    Transaction tx(*db);
    db->exec("DELETE FROM People WHERE Number = 7");
    tx.commit();
    EXPECT_FALSE(find.first({Value(7)}));
}

TEST_F(DbTest, TextComparesAndSortsWithoutRegardToCase)
{
    RecordSet rs = RecordSet::table(*db, "People", TableOptions().byIndex("Name"));
    EXPECT_EQ(names(rs), (std::vector<std::string>{"Alice", "bob", "charlie", "Dave"}));
    EXPECT_EQ(db->scalar("SELECT Number FROM People WHERE Name = ?", {Value("DAVE")}).toInt64(), 5);
    // Names above "BOB" leave out bob himself: charlie and Dave.
    auto rows = db->query("SELECT Name FROM People WHERE Name > ? ORDER BY Name", {Value("BOB")});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["name"].toText(), "charlie");  // field names ignore case too
}

TEST_F(DbTest, CurrencyDatesAndYesNoComeBackAsTheirKinds)
{
    // Currency::parse keeps four decimal places: 0.145 is 1450 ticks, and charlie's 12500 ticks
    // are 1.25.
    db->exec("UPDATE People SET Price = ?, Seen = ?, Active = ?, Ratio = ? WHERE Number = 1",
             {Value(Currency::parse("0.145").value()), Value(DateTime(dates::make(2026, 1, 31), std::chrono::hours(10))),
              Value::boolean(true), Value(0.5)});
    // Each column takes its table field's type, even under an alias (P) or a table prefix; Notes,
    // never set, comes back Null.
    auto row = db->queryFirst("SELECT People.Price AS P, Seen, Active, Ratio, Number, Notes FROM People WHERE Number = 1");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["P"].kind(), Value::Kind::Currency);
    EXPECT_EQ((*row)["P"].toCurrency(), Currency::fromTicks(1450));
    EXPECT_EQ((*row)["P"].toText(), "0.145");
    EXPECT_EQ((*row)["Seen"].kind(), Value::Kind::Date);
    EXPECT_EQ((*row)["Seen"].toDateTime(), DateTime(dates::make(2026, 1, 31), std::chrono::hours(10)));
    EXPECT_EQ((*row)["Active"].kind(), Value::Kind::Bool);
    EXPECT_EQ((*row)["Ratio"].kind(), Value::Kind::Double);
    EXPECT_EQ((*row)["Number"].kind(), Value::Kind::Long);
    EXPECT_TRUE((*row)["Notes"].isNull());

    // Computed columns take the type the caller names.
    EXPECT_EQ(db->scalar("SELECT SUM(Price) FROM People", {}, FieldType::Currency).toCurrency(),
              Currency::fromTicks(12500 + 1450));
    // Computed columns are typed only when asked: SUM is 12500 + 1450 = 13950 ticks, AVG is 13950
    // / 2 = 6975.
    EXPECT_EQ(db->scalar("SELECT AVG(Price) FROM People", {}, FieldType::Currency).toCurrency(),
              Currency::fromTicks((12500 + 1450) / 2));
    auto totals = db->queryFirst("SELECT SUM(Price) AS Total, MAX(Seen) AS Latest FROM People", {},
                                 {{"Total", FieldType::Currency}, {"Latest", FieldType::DateTime}});
    EXPECT_EQ((*totals)["Total"].toCurrency(), Currency::fromTicks(13950));
    EXPECT_EQ((*totals)["Latest"].kind(), Value::Kind::Date);

    // Through a record set as well, and a date compares as a date.
    RecordSet rs = RecordSet::table(*db, "People", TableOptions().where(Criteria("Seen", CompareOp::Ge, "1/31/2026")));
    ASSERT_EQ(rs.recordCount(), 1u);
    EXPECT_EQ(rs["Price"].toCurrency(), Currency::fromTicks(1450));
}

// The long passes: columns read where the row stands, values bound where
// they stand; a refused row leaves the statement ready for the next.
TEST_F(DbTest, StepReadsColumnsInPlaceAndExecArgsBindsValuesWhereTheyStand)
{
    Statement insert(*db, "INSERT INTO People (Number, Name, Code, Ratio) VALUES (?, ?, ?, ?)");
    std::string code = "AB";
    const Value name("Eve");
    const Value seven(7), eight(8), none = Value::null();
    insert.execArgs(std::array<BindArg, 4>{seven, name, code, 0.25});
    // Changing code after the first run changes the second run's value: row 7 keeps AB, the second
    // run fails on the duplicate 7, and row 8 gets ZZ.
    code = "ZZ";
    EXPECT_EQ(errorNumber([&] { insert.execArgs(std::array<BindArg, 4>{seven, name, code, 1.0}); }),
              err::DuplicateKey);
    insert.execArgs(std::array<BindArg, 4>{eight, none, code, 1.5});

    // step moves to the next row and returns false after the last; int64, text and real read one
    // column of the current row, at gives it as a typed Value, and charlie (3) comes first.
    Cursor rows(*db, "SELECT Number, Name, Code, Ratio, Price FROM People WHERE Number IN (3, 7, 8) ORDER BY Number");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.at(4).toCurrency(), Currency::fromTicks(12500));  // as a Row holds it
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.int64(0), 7);
    EXPECT_EQ(rows.text(1), "Eve");
    EXPECT_EQ(rows.text(2), "AB");
    EXPECT_DOUBLE_EQ(rows.real(3), 0.25);
    EXPECT_TRUE(rows.isNull(4));
    EXPECT_TRUE(rows.at(4).isNull());
    ASSERT_TRUE(rows.step());
    EXPECT_TRUE(rows.isNull(1));
    EXPECT_EQ(rows.text(2), "ZZ");
    EXPECT_FALSE(rows.step());
}

// Two full batches and a shorter one: every row stored once, in order; a
// batch never finished leaves nothing.
TEST_F(DbTest, ABatchInsertStoresEveryRowInOrderOnlyWhenFinished)
{
    // A TEMP table belongs to this connection alone.
    db->exec("CREATE TEMP TABLE Work (N INTEGER, Label TEXT)");
    std::vector<std::string> labels;
    for (int i = 0; i < 120; ++i)
        labels.push_back("row " + std::to_string(i));
    {
        // This inserter leaves scope without finish(), and none of its 120 rows is stored.
        BatchInsert unfinished(*db, "INSERT INTO Work (N, Label) VALUES ", 2);
        for (int i = 0; i < 120; ++i)
            unfinished.add({static_cast<double>(i), labels[i]});
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Work").toInt64(), 0);

    BatchInsert insert(*db, "INSERT INTO Work (N, Label) VALUES ", 2);
    for (int i = 0; i < 120; ++i)
        insert.add({static_cast<double>(i), labels[i]});
    // finish() stores what remains; the rowid order shows each row in the order it was added.
    insert.finish();
    const auto rows = db->query("SELECT N, Label FROM Work ORDER BY rowid");
    ASSERT_EQ(rows.size(), 120u);
    for (int i = 0; i < 120; ++i) {
        EXPECT_EQ(rows[i].at(0).toInt64(), i);
        EXPECT_EQ(rows[i].at(1).toText(), labels[i]);
    }
}

// A transaction over the connection's own temporary tables takes no lock
// that would keep another workstation from writing meanwhile.
TEST_F(DbTest, ATransactionWithoutLockLeavesOtherWorkstationsWriting)
{
    db->exec("CREATE TEMP TABLE Work (N INTEGER)");
    // Lock::None: the transaction takes no lock on the database file, so other, a second
    // connection to the same file, commits while work is open, and both inserts end up stored.
    Transaction work(*db, Transaction::Lock::None);
    db->exec("INSERT INTO Work VALUES (1)");
    Database other(file);
    {
        Transaction tx(other);
        other.exec("INSERT INTO People (Number, Code) VALUES (40, 'T')");
        tx.commit();
    }
    work.commit();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People WHERE Number = 40").toInt64(), 1);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Work").toInt64(), 1);
}

TEST_F(DbTest, ATransactionRolledBackByAnErrorLeavesNothingBehind)
{
    // post inserts two rows in its own transaction; when the second fails, tx leaves scope
    // uncommitted and the first row goes too.
    auto post = [&](int first, int second) {
        Transaction tx(*db);
        db->exec("INSERT INTO People (Number, Code) VALUES (?, 'T')", {Value(first)});
        db->exec("INSERT INTO People (Number, Code) VALUES (?, 'T')", {Value(second)});
        tx.commit();
    };
    // 10 is inserted, then 1 duplicates Alice: both are gone, and no transaction is left open.
    EXPECT_EQ(errorNumber([&] { post(10, 1); }), err::DuplicateKey);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People WHERE Number = 10").toInt64(), 0);
    EXPECT_FALSE(db->inTransaction());

    // Composed: an inner routine that fails is undone alone when the caller
    // carries on; the caller's own work commits.
    {
        // Inside the outer transaction, post(21, 2) fails on bob's 2 and undoes 21 alone, post(22,
        // 23) succeeds, and the outer commit keeps 20, 22 and 23.
        Transaction outer(*db);
        db->exec("INSERT INTO People (Number, Code) VALUES (20, 'T')");
        EXPECT_EQ(errorNumber([&] { post(21, 2); }), err::DuplicateKey);
        post(22, 23);
        outer.commit();
    }
    auto count = db->scalar("SELECT COUNT(*) FROM People WHERE Number >= 20").toInt64();
    EXPECT_EQ(count, 3);  // 20, 22, 23
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People WHERE Number = 21").toInt64(), 0);

    // An outer rollback takes the committed inner work with it.
    {
        Transaction outer(*db);
        post(30, 31);
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People WHERE Number >= 30").toInt64(), 0);
}

TEST_F(DbTest, UpdatableQueriesWriteTheirTablesFieldsBack)
{
    // updating("People") lets the query write back to People; the _rowid_ column does not appear
    // among the fields, and the computed Twice can be read but not set. Number < 3 gives Alice and
    // bob.
    RecordSet rs = RecordSet::query(*db,
                                    "SELECT People.rowid AS _rowid_, People.*, Number * 2 AS Twice FROM People "
                                    "WHERE Number < ? ORDER BY Number",
                                    {Value(3)}, QueryOptions().updating("People"));
    EXPECT_EQ(rs.recordCount(), 2u);
    EXPECT_FALSE(rs.hasField("_rowid_"));
    EXPECT_EQ(rs["Twice"].toInt64(), 2);
    rs.edit();
    EXPECT_EQ(errorNumber([&] { rs.setField("Twice", 5); }), dberr::FieldNotUpdatable);
    // fromLong(3) is three whole units of currency.
    rs.setField("Price", Currency::fromLong(3));
    rs.update();
    EXPECT_EQ(db->scalar("SELECT Price FROM People WHERE Number = 1").toCurrency(), Currency::fromLong(3));

    rs.addNew();
    rs.setField("Number", 0);
    rs.setField("Code", "Q");
    rs.update();
    rs.moveTo(*rs.lastModified());
    EXPECT_EQ(rs["Id"].toInt64(), 5);  // read back from the table

    // deleteCurrent removes Alice's row (Number 1) from People.
    rs.moveFirst();
    rs.deleteCurrent();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People WHERE Number = 1").toInt64(), 0);

    // filtered opens a new set with an added criterion; only bob (2) matches, and requery keeps
    // the criterion.
    RecordSet filtered = rs.filtered(Criteria("Number", CompareOp::Eq, 2));
    EXPECT_EQ(filtered.recordCount(), 1u);
    filtered.requery();
    EXPECT_EQ(filtered.recordCount(), 1u);  // a requery keeps the filter

    RecordSet readOnly = RecordSet::query(*db, "SELECT * FROM People");
    EXPECT_EQ(errorNumber([&] { readOnly.addNew(); }), dberr::ReadOnly);
}

TEST_F(DbTest, AStoredQueryOpensLikeATableButReadOnly)
{
    db->exec("CREATE VIEW Cheap AS SELECT Name, Price FROM People WHERE Price IS NOT NULL");
    // A view opens by name in any case, like a table, and takes criteria; Price keeps its currency
    // type through the view, and only charlie has a price.
    RecordSet rs = RecordSet::table(*db, "cheap", TableOptions().where(Criteria("Name", CompareOp::Ne, "x")));
    EXPECT_EQ(rs.recordCount(), 1u);
    EXPECT_EQ(rs["Price"].kind(), Value::Kind::Currency);
    EXPECT_FALSE(rs.updatable());
}

TEST_F(DbTest, FiltersATableRecordSet)
{
    // filtered keeps the set's index, so the rows stay in Number order.
    RecordSet rs = byNumber().filtered(Criteria("Number", CompareOp::Ge, 3));
    EXPECT_EQ(names(rs), (std::vector<std::string>{"charlie", "Dave"}));
    EXPECT_EQ(rs.index(), "Number");
}

TEST_F(DbTest, TypedWritesConvertEachValueForItsField)
{
    // A whole number for a currency field is dollars, a text for a date field
    // is a date: the same conversions as a record set's setField.
    auto id = insertRow(*db, "People", {{"Number", 40}, {"Code", "W"}, {"Price", 5}, {"Seen", "12/31/2026"}});
    auto row = db->queryFirst("SELECT Price, Seen FROM People WHERE rowid = ?", {Value(static_cast<long long>(id))});
    EXPECT_EQ((*row)["Price"].toCurrency(), Currency::fromLong(5));
    EXPECT_EQ((*row)["Seen"].toDateTime(), DateTime(dates::make(2026, 12, 31)));

    // updateRows returns the count of rows changed: only charlie starts with c, and 0.145 is
    // stored as 1450 ticks.
    EXPECT_EQ(updateRows(*db, "people", {{"Price", 0.145}}, Criteria("Name", CompareOp::StartsWith, "c")), 1);
    EXPECT_EQ(db->scalar("SELECT Price FROM People WHERE Number = 3").toCurrency(), Currency::fromTicks(1450));
    // A name too long for Text(10) or a write to the counter Id refuses the whole update.
    EXPECT_EQ(errorNumber([&] { updateRows(*db, "People", {{"Name", "much too long"}}); }), err::FieldTooSmall);
    EXPECT_EQ(errorNumber([&] { updateRows(*db, "People", {{"Id", 1}}); }), dberr::FieldNotUpdatable);
    // Number 5 or more matches Dave and the row with Number 40: 2.
    EXPECT_EQ(deleteRows(*db, "People", Criteria("Number", CompareOp::Ge, 5)), 2);

    // Many rows through one statement, all or none.
    EXPECT_EQ(errorNumber([&] {
                  Transaction tx(*db);
                  // RowInserter prepares one insert for the named fields. The second row's
                  // 16-character name throws, tx leaves scope uncommitted, and row 50 goes with
                  // it.
                  RowInserter ins(*db, "People", {"Number", "Code", "Name"});
                  ins.insert({Value(50), Value("A"), Value("ok")});
                  ins.insert({Value(51), Value("B"), Value("this is too long")});
                  tx.commit();
              }),
              err::FieldTooSmall);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM People WHERE Number >= 50").toInt64(), 0);
}

TEST_F(DbTest, OpeningReportsTheEngineErrors)
{
    // Opening a missing file fails with CouldNotFindFile; it does not create one.
    EXPECT_EQ(errorNumber([&] { Database missing(folder / "none.db"); }), dberr::CouldNotFindFile);
    EXPECT_EQ(errorNumber([&] { RecordSet::table(*db, "Missing"); }), err::ObjectNotFound);
    EXPECT_EQ(errorNumber([&] { db->query("SELECT * FROM Missing"); }), err::ObjectNotFound);

    std::filesystem::path junk = folder / "junk.db";
    {
        std::ofstream out(junk);
        // Text long enough to fill a header but not a database header, which the open refuses with
        // NotADatabase.
        out << "this is not a database file, only some text that is long enough to have a header";
    }
    EXPECT_EQ(errorNumber([&] { Database bad(junk); }), dberr::NotADatabase);
}

// A long statement gives no reports of its own: while a heartbeat lives, the
// database calls it from inside the statement, and from a compaction's copy.
TEST_F(DbTest, LongStatementsAndCompactionBeatWhileAHeartbeatLives)
{
    // Numbers 10 to 60000, 59991 rows in one statement, starting clear of the initial Numbers.
    const std::string manyRows = "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) ";
    int beats = 0;
    {
        // While this Heartbeat lives the database calls it; the long insert calls it at least
        // once.
        Heartbeat heartbeat([&] { ++beats; });
        db->exec("INSERT INTO People (Number, Code) " + manyRows + "SELECT i, 'C' FROM n");
        EXPECT_GT(beats, 0);
    }
    const int afterStatement = beats;
    // With no heartbeat alive, deleting some 30000 rows calls nothing.
    db->exec("DELETE FROM People WHERE Number > 30000");
    EXPECT_EQ(beats, afterStatement);

    // Compaction needs the file closed, so db is released first; a new heartbeat counts the beats
    // of the copy.
    db.reset();
    Heartbeat heartbeat([&] { ++beats; });
    compactDatabase(file, folder / "db1.db");
    EXPECT_GT(beats, afterStatement);
}

// An exception cannot cross SQLite's frames: the statement stops with an error.
TEST_F(DbTest, AHeartbeatThatThrowsStopsTheStatement)
{
    Heartbeat heartbeat([] { throw std::runtime_error("stopped"); });
    // Counting 100000 generated rows gives the heartbeat time to run; the caller gets an Error in
    // place of the runtime_error.
    EXPECT_THROW(db->scalar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                            "SELECT COUNT(*) FROM n"),
                 Error);
}

TEST_F(DbTest, CompactionKeepsTheDataAndNeverLosesTheFile)
{
    // A 100000-character note deleted again leaves free pages that compaction gives back, so the
    // file shrinks.
    db->exec("INSERT INTO People (Number, Code, Notes) VALUES (100, 'B', ?)", {Value(std::string(100000, 'x'))});
    db->exec("DELETE FROM People WHERE Number = 100");
    auto copy = folder / "db1.db";

    // While the database is open anywhere, compaction is refused.
    EXPECT_EQ(errorNumber([&] { compactDatabase(file, copy); }), err::DatabaseInUse);
    // The refused compaction makes no copy.
    EXPECT_FALSE(std::filesystem::exists(copy));
    auto before = std::filesystem::file_size(file);
    db.reset();

    // With db closed it runs: the copy path is free afterwards, the file is smaller, and the rows,
    // a currency value and an index are all there.
    compactDatabase(file, copy);
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_LT(std::filesystem::file_size(file), before);
    Database reopened(file);
    EXPECT_EQ(reopened.scalar("SELECT COUNT(*) FROM People").toInt64(), 4);
    EXPECT_EQ(reopened.scalar("SELECT Price FROM People WHERE Number = 3").toCurrency(), Currency::fromTicks(12500));
    EXPECT_TRUE(reopened.indexFields("People", "Number").has_value());
}

// workCacheKibibytes is the least of the file size, a quarter of memory and 1 GiB, in KiB; zero
// memory sets no memory bound. 3000 MiB with 16 GiB gives 1 GiB, with 2 GiB gives 512 MiB.
TEST(WorkCache, IsTheFileSizeWithinAQuarterOfTheMemoryAndOneGibibyte)
{
    constexpr std::uintmax_t MiB = 1 << 20;
    struct Case {
        std::uintmax_t file, memory;
        std::int64_t kibibytes;
    };
    for (const Case& c : std::vector<Case>{{300 * MiB, 16384 * MiB, 300 * 1024},
                                          {3000 * MiB, 16384 * MiB, 1024 * 1024},
                                          {3000 * MiB, 2048 * MiB, 512 * 1024},
                                          {300 * MiB, 0, 300 * 1024},
                                          {0, 16384 * MiB, 0}})
        EXPECT_EQ(workCacheKibibytes(c.file, c.memory), c.kibibytes) << c.file << " " << c.memory;
}

TEST_F(DbTest, AWorkCacheGivesTheConnectionItsOwnCacheBackAfterwards)
{
    addPeopleWithNotes(40, 100000);  // a file larger than the default cache of 2,000 KiB
    // The connection's own setting, read before a WorkCache changes it.
    const std::int64_t own = db->scalar("PRAGMA cache_size").toInt64();
    {
        const WorkCache cache(*db);
        EXPECT_GT(cache.kibibytes(), 2000);
        // A negative cache_size is a size in KiB; the WorkCache sets it and, on destruction, puts
        // the connection's own value back.
        EXPECT_EQ(db->scalar("PRAGMA cache_size").toInt64(), -cache.kibibytes());
    }
    EXPECT_EQ(db->scalar("PRAGMA cache_size").toInt64(), own);
}

// The page blocks a list's open reads into are those the last close gave
// back, kept for the program: freed to the heap at each close, its top went
// back to the system whenever no other block lay above it, to be faulted
// in again at the next open.
TEST_F(DbTest, AListsPagesAreThoseTheLastCloseKept)
{
    addPeopleWithNotes(400, 2000);
    db.reset();
    // Each call opens the file read-only, pages through all 400 notes of 2000 characters, and
    // closes the list as the lambda ends, giving its pages back.
    const auto readWhole = [&] {
        Database list(file, Database::Mode::ReadOnly);
        std::size_t notes = 0;
        for (RecordSet rs = RecordSet::table(list, "People", TableOptions().byIndex("Number").inPages()); !rs.eof();
             rs.moveNext())
            notes += rs["Notes"].textOr("").size();
        EXPECT_EQ(notes, 400u * 2000u);
    };
    readWhole();
    // Counts taken between the two opens, so the difference in reused counts only the second open.
    const enginememory::Counts before = enginememory::counts();
    EXPECT_GT(before.keptBytes, 100u * 4096u) << "the first open's pages kept at its close";
    readWhole();
    const enginememory::Counts after = enginememory::counts();
    EXPECT_GT(after.reused - before.reused, 100u) << "pages of the second open taken from those kept";
    // What is kept stays within kMostKeptBytes.
    EXPECT_LE(after.keptBytes, enginememory::kMostKeptBytes);
}

// Blocks of other sizes near a page's that the engine frees before any page
// (a statement's, a sorter's) do not keep the pages out of what is kept:
// a list's second open still takes the pages the first one's close gave
// back. Shown in a process of its own (the test program run again for this
// alone), as the first frees of the program's life are what counts.
TEST(EngineMemory, PagesAreKeptThoughBlocksOfOtherSizesWereFreedFirst)
{
    // The threadsafe style runs this test alone in a fresh run of the test program; the style in
    // force is restored afterwards.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto pagesTakenAgain = [] {
        // These frees come first in the child's life, before the database frees any page.
        for (const int size : {4992, 5008, 5040, 5072})
            sqlite3_free(sqlite3_malloc(size));
        const testsupport::TempFolder folder;
        const std::filesystem::path file = folder / "pages.db";
        {
            Database db(testsupport::emptyDatabaseFile(file));
            db.exec("CREATE TABLE Notes (Number INTEGER PRIMARY KEY, Text TEXT)");
            db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                    "INSERT INTO Notes SELECT i, printf('%.*c', 2000, 'x') FROM n");
        }
        const auto readWhole = [&] {
            Database list(file, Database::Mode::ReadOnly);
            (void)list.scalar("SELECT SUM(LENGTH(Text)) FROM Notes");
        };
        readWhole();
        const std::uint64_t before = enginememory::counts().reused;
        readWhole();
        return enginememory::counts().reused - before;
    };
    // The child exits 0 only when the second read took more than 100 pages from those kept, and
    // the parent checks that exit code.
    EXPECT_EXIT(std::exit(pagesTakenAgain() > 100 ? 0 : 1), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// What the program keeps of the engine's pages bounds no cache: a long
// run's larger cache (the delete of a year of sales lines) holds the whole
// of what it reads, beyond what is kept.
TEST_F(DbTest, ALongRunsCacheGrowsPastThePagesTheProgramKeeps)
{
    addPeopleWithNotes(3000, 4000);  // 12 MB, more than is kept
    // A work cache sized from the 12 MB file, so the run's cache can grow well past what is kept.
    const WorkCache cache(*db);
    std::size_t notes = 0;
    for (RecordSet rs = RecordSet::table(*db, "People", TableOptions().byIndex("Number").inPages()); !rs.eof();
         rs.moveNext())
        notes += rs["Notes"].textOr("").size();
    EXPECT_EQ(notes, 3000u * 4000u);
    sqlite3_int64 used = 0, most = 0;
    // SQLITE_STATUS_MEMORY_USED gives the bytes SQLite holds now; over 11 MB means most of the
    // notes stayed in its cache.
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &most, 0);
    EXPECT_GT(static_cast<std::size_t>(used), 11u * 1000u * 1000u) << "bytes the engine holds, its cache with them";
}

// A list open on a screen and idle, its first screenful read, holds no
// lock: another workstation writes and commits meanwhile without waiting,
// and the list's connection reads what it wrote.
TEST_F(DbTest, AnIdleListKeepsNoOtherWorkstationFromWriting)
{
    {
        Transaction tx(*db);
        Statement add(*db, "INSERT INTO People (Number, Name, Code) VALUES (?, ?, 'C')");
        for (int n = 0; n < 600; ++n)
            add.exec({Value(100 + n), Value("N" + std::to_string(n % 97))});
        tx.commit();
    }
    // Each case below opens its own connections, so the fixture's is closed.
    db.reset();
    constexpr std::size_t kScreen = 40;
    // Moves to each of the first 40 rows and reads its values, as a screen fills, then keeps the
    // set open in a shared_ptr while the other connection writes.
    const auto screenful = [](RecordSet rs) {
        for (std::size_t row = 0; row < kScreen; ++row) {
            rs.moveToPosition(row);
            (void)rs.rowValues();
        }
        return std::make_shared<RecordSet>(std::move(rs));
    };
    const struct {
        const char* list;
        // A shared_ptr to void keeps any kind of list open for the length of the case.
        std::function<std::shared_ptr<void>(Database&)> open;
    } lists[] = {
        {"a table read in pages", [&](Database& d) {
             return screenful(RecordSet::table(d, "People", TableOptions().byIndex("Name").inPages()));
         }},
        {"a whole table", [&](Database& d) {
             return screenful(RecordSet::table(d, "People", TableOptions().byIndex("Name")));
         }},
        {"a query", [&](Database& d) {
             return screenful(RecordSet::query(d, "SELECT * FROM People WHERE Number > ? ORDER BY Name", {Value(0)}));
         }},
        {"a pick list", [&](Database& d) -> std::shared_ptr<void> {
             ListQuery query;
             query.columns = "Number, Name";
             query.from = "People";
             query.order = {"Name", "rowid"};
             auto pick = std::make_shared<SeekList>(d, query);
             for (std::size_t row = 0; row < kScreen; ++row)
                 (void)pick->at(row);
             return pick;
         }},
    };
    int written = 0;
    for (const auto& c : lists) {
        // Each list gets a fresh screen connection, and a second connection writes a new name to
        // Number 100.
        Database screen(file);
        const std::shared_ptr<void> list = c.open(screen);
        Database other(file);
        other.scalar("PRAGMA busy_timeout = 0");  // a lock held fails the commit at once
        const Value name("W" + std::to_string(++written));
        EXPECT_NO_THROW({
            Transaction tx(other);
            other.exec("UPDATE People SET Name = ? WHERE Number = 100", {name});
            tx.commit();
        }) << c.list;
        // The screen's connection reads the new name, W1 to W4 in turn.
        EXPECT_EQ(screen.scalar("SELECT Name FROM People WHERE Number = 100").toText(), name.toText()) << c.list;
    }
}

TEST_F(DbTest, CompactionRefusesWhenTheCopyFileExists)
{
    db.reset();
    auto copy = folder / "db1.db";
    { std::ofstream(copy) << "left over"; }
    // A file already at the copy path refuses the compaction with DatabaseExists, and the database
    // stays whole.
    EXPECT_EQ(errorNumber([&] { compactDatabase(file, copy); }), err::DatabaseExists);
    EXPECT_TRUE(std::filesystem::exists(copy));  // not ours to delete
    Database reopened(file);
    EXPECT_EQ(reopened.scalar("SELECT COUNT(*) FROM People").toInt64(), 4);
    // An empty result from integrityCheck means no problem found.
    EXPECT_TRUE(reopened.integrityCheck().empty());
}

TEST_F(DbTest, CompactionRemovesTheCopiesAKilledCompactionLeft)
{
    db.reset();
    auto copy = folder / "db1.db";
    // What a compaction killed after its copy was written leaves behind,
    // and files that only look alike.
    // A copy killed while it was written keeps its journal; a journal may
    // also outlive its copy.
    std::filesystem::copy_file(file, folder / "~db1.db.0badc0de.tmp");
    { std::ofstream(folder / "~db1.db.0badf00d.tmp") << "half a copy"; }
    { std::ofstream(folder / "~db1.db.0badf00d.tmp-journal") << "its journal"; }
    { std::ofstream(folder / "~db1.db.0bad0bad.tmp-journal") << "a journal alone"; }
    // Names that differ from the leftovers in their leading mark, their copy name, their middle
    // part or their ending: compaction must leave each of them.
    const std::vector<std::string> others{"~db1.db.notours1.tmp",         "~db2.db.0badc0de.tmp",
                                          "db1.db.0badc0de.tmp",          "~db2.db.0badc0de.tmp-journal",
                                          "~db1.db.notours1.tmp-journal", "~db1.db.0badc0de.tmp-journal.bak"};
    for (const auto& name : others)
        std::ofstream(folder / name) << "somebody's";

    // The compaction removes the four leftovers, both copies and lone journals, and its own copy
    // afterwards.
    compactDatabase(file, copy);
    for (const char* name : {"~db1.db.0badc0de.tmp", "~db1.db.0badf00d.tmp", "~db1.db.0badf00d.tmp-journal",
                             "~db1.db.0bad0bad.tmp-journal"})
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(copy));
    for (const auto& name : others)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    {
        Database reopened(file);
        EXPECT_EQ(reopened.scalar("SELECT COUNT(*) FROM People").toInt64(), 4);
    }

    // The next compaction runs too.
    compactDatabase(file, copy);
}

TEST(FileSystemErrors, AreReportedAsWhatTheyAreNamingTheFile)
{
    const std::filesystem::path file = "/data/wsdist.db";
    const struct {
        std::errc code;
        int number;
    } cases[] = {
        {std::errc::permission_denied, 70},     {std::errc::read_only_file_system, 70},
        {std::errc::no_space_on_device, 61},    {std::errc::no_such_file_or_directory, err::PathNotFound},
        {std::errc::io_error, 57},              {std::errc::cross_device_link, err::PathFileAccess},
    };
    // Each error code turns into its error number; the description names the file and carries that
    // number's own text.
    for (const auto& c : cases) {
        const Error e = fileio::fileSystemError(std::make_error_code(c.code), file);
        EXPECT_EQ(e.number(), c.number) << e.description();
        EXPECT_NE(e.description().find("/data/wsdist.db"), std::string::npos) << e.description();
        EXPECT_NE(e.description().find(errorDescription(c.number)), std::string::npos) << e.description();
    }
}

// A file system whose reads fail on demand (a failing disk), installed as
// SQLite's default while it lives.
class FailingReads {
public:
    FailingReads()
    {
        // Copies the default file system and, under its own name, wraps only xOpen; the 1 makes it
        // SQLite's default while the object lives.
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "failing_reads";
        // Each file SQLite allocates holds a Handle first and the real file's own space after it,
        // which real() reaches at this + 1.
        vfs_.szOsFile = static_cast<int>(sizeof(Handle)) + base_->szOsFile;
        vfs_.xOpen = &FailingReads::open;
        vfs_.pAppData = this;
        // Zeroed, so iVersion 0 marks the methods as not yet filled; open fills them once, from
        // the first real file.
        methods_ = {};
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingReads() { sqlite3_vfs_unregister(&vfs_); }

    // When set, every read through a file opened here fails.
    bool failing = false;

private:
    struct Handle {
        sqlite3_file file;       // what SQLite sees
        FailingReads* owner;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    // Every other call goes to the real file.
    template <auto Member, class... Args>
    static int forward(sqlite3_file* f, Args... args)
    {
        // Calls the same method on the real file that sits behind the Handle.
        sqlite3_file* real = reinterpret_cast<Handle*>(f)->real();
        return (real->pMethods->*Member)(real, args...);
    }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* self = static_cast<FailingReads*>(vfs->pAppData);
        auto* h = reinterpret_cast<Handle*>(file);
        h->owner = self;
        const int rc = self->base_->xOpen(self->base_, name, h->real(), flags, outFlags);
        // A null pMethods after a failed open keeps SQLite from calling xClose on a file that
        // never opened.
        if (rc != SQLITE_OK) {
            file->pMethods = nullptr;
            return rc;
        }
        if (self->methods_.iVersion == 0) {
            self->methods_ = *h->real()->pMethods;
            self->methods_.iVersion = 1;  // no shared memory or memory mapping
            using M = sqlite3_io_methods;
            self->methods_.xClose = &forward<&M::xClose>;
            // A lambda without captures converts to the plain function pointer the method table
            // needs.
            self->methods_.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
                if (reinterpret_cast<Handle*>(f)->owner->failing)
                    return SQLITE_IOERR_READ;
                return forward<&M::xRead>(f, buf, n, at);
            };
            self->methods_.xWrite = &forward<&M::xWrite, const void*, int, sqlite3_int64>;
            self->methods_.xTruncate = &forward<&M::xTruncate, sqlite3_int64>;
            self->methods_.xSync = &forward<&M::xSync, int>;
            self->methods_.xFileSize = &forward<&M::xFileSize, sqlite3_int64*>;
            self->methods_.xLock = &forward<&M::xLock, int>;
            self->methods_.xUnlock = &forward<&M::xUnlock, int>;
            self->methods_.xCheckReservedLock = &forward<&M::xCheckReservedLock, int*>;
            self->methods_.xFileControl = &forward<&M::xFileControl, int, void*>;
            self->methods_.xSectorSize = &forward<&M::xSectorSize>;
            self->methods_.xDeviceCharacteristics = &forward<&M::xDeviceCharacteristics>;
        }
        // Every file opened through this file system shares the one method table.
        file->pMethods = &self->methods_;
        return SQLITE_OK;
    }

    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
    sqlite3_io_methods methods_;
};

TEST_F(DbTest, AFailedReadIsReportedAsAnIoError)
{
    // Closes the fixture's connection, so the next open goes through the failing file system.
    db.reset();
    FailingReads disk;
    Database opened(file);
    // Reads fail only once the file is open; the query then fails with DiskIo, described as an I/O
    // error and not as corruption.
    disk.failing = true;
    try {
        opened.query("SELECT * FROM People");
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), dberr::DiskIo) << e.description();
        EXPECT_NE(e.description().find("I/O error"), std::string::npos) << e.description();
        EXPECT_EQ(e.description().find("corrupt"), std::string::npos) << e.description();
    }
    // Reads work again before the file system is removed.
    disk.failing = false;
}

TEST_F(DbTest, ColumnInfoComesFromTheFileItself)
{
    // Table and field names match in any case, and the field comes back under its stored name with
    // type and size.
    auto name = db->column("people", "NAME");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->name, "Name");
    EXPECT_EQ(name->type, FieldType::Text);
    EXPECT_EQ(name->size, 10);
    auto code = db->column("People", "Code");
    EXPECT_TRUE(code->required);
    auto active = db->column("People", "Active");
    ASSERT_TRUE(active->defaultValue);
    EXPECT_EQ(active->defaultValue->kind(), Value::Kind::Bool);
    EXPECT_EQ(db->column("People", "Id")->type, FieldType::Counter);
    EXPECT_EQ(db->column("People", "Price")->type, FieldType::Currency);
    // indexFields gives an index's fields, or nothing for an index that does not exist.
    EXPECT_EQ(*db->indexFields("People", "name"), std::vector<std::string>{"Name"});
    EXPECT_FALSE(db->indexFields("People", "Missing"));
}

}  // namespace

namespace {

// The record-set layer's own check, for every writer on it (grids, order
// lines): an edit over a field another connection changed since the read is
// refused, and the set then holds the row as stored.
TEST(RecordSet, AnEditOverAnotherConnectionsChangeIsRefused)
{
    testsupport::TempFolder folder;
    Database a = testsupport::newDatabase(folder / "w.db");
    a.execScript("CREATE TABLE T (Id INTEGER, Name TEXT COLLATE NOCASE, Qty INTEGER);"
                 "INSERT INTO T VALUES (1, 'Cola', 5);");
    // The set reads the row before b changes it, so it holds Name 'Cola'.
    auto rs = RecordSet::table(a, "T");
    Database b(folder / "w.db");
    b.exec("UPDATE T SET Name = 'COLA' WHERE Id = 1");  // a change of case is a change

    rs.edit();
    rs.setField("Qty", Value(6));
    rs.update();  // Qty was not changed by b: stored
    EXPECT_EQ(a.scalar("SELECT Qty FROM T").toInt64(), 6);
    // b's change of Name stays: the update wrote Qty alone.
    EXPECT_EQ(a.scalar("SELECT Name FROM T").toText(), "COLA");

    b.exec("UPDATE T SET Name = 'Cola' WHERE Id = 1");
    rs.edit();
    rs.setField("Name", Value("Cola Zero"));
    // b changed Name again after the set's last read, so an edit of Name is refused with
    // WriteConflict and nothing is stored.
    EXPECT_EQ(errorNumber([&] { rs.update(); }), dberr::WriteConflict);
    EXPECT_EQ(a.scalar("SELECT Name FROM T").toText(), "Cola");
    EXPECT_EQ(rs.field("Name").toText(), "Cola") << "the set holds the row as stored";
    EXPECT_EQ(rs.editMode(), RecordSet::EditMode::None);

    // The set now holds the row as stored, so the same edit goes through.
    rs.edit();
    rs.setField("Name", Value("Cola Zero"));
    rs.update();
    EXPECT_EQ(a.scalar("SELECT Name FROM T").toText(), "Cola Zero");
}

}  // namespace
