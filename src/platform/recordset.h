#pragma once
// Record sets: what the screens and routines did with DAO record sets, and
// no more. A record set is opened on a table (in the order of one of its
// indexes, optionally filtered) or on a SELECT with bound parameters; it has
// a current row, moves, finds by criteria with a no-match flag, bookmarks,
// and adds, edits and deletes rows.
//
// A table record set holds the rowids of its rows in order and reads the
// current row when it moves there, so it is cheap on large tables; rows
// another workstation deletes are skipped, rows it adds appear on requery.
// A paged one (TableOptions::inPages) reads those rowids as it needs them.
// A query record set holds its rows. Updatable record sets address rows by
// rowid: a table record set always; a query record set when it names the
// table it updates and selects that table's rowid as the column "_rowid_"
// (e.g. "SELECT Inventory.rowid AS _rowid_, Inventory.*, P.Promotion FROM
// Inventory LEFT JOIN ..."); its columns named like that table's fields are
// written back, the others are read-only.
//
// Errors as the engine gave them: no current row 3021, a text too long for
// its field 3163 (when it is assigned), a duplicate key 3022 and a missing
// required value 3314 (when the row is saved), update without addNew or
// edit 3020, an unknown field 3265, writing to a read-only set 3027.
//
// Saving an edit checks first, under the write lock, that the fields it
// writes still hold what was read; when another workstation changed one of
// them meanwhile the save is refused with 3197 and the set holds the row as
// now stored (a lost update is never silent).
//
// A record set refers to its Database, which must outlive it.

#include "platform/criteria.h"
#include "platform/database.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A row's place in its record set, valid while the set is open and after a
// requery (a table row's bookmark is its rowid).
struct Bookmark {
    std::int64_t key = 0;
    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

// RecordSet::table(db, "Customer", TableOptions().byIndex("C_Number"))
struct TableOptions {
    std::string index;        // order by this index; empty: by rowid
    // Without an index: ordered by these fields, then by rowid.
    std::vector<std::string> orderFields;
    Criteria filter;          // only the rows that meet it
    bool readOnly = false;
    bool appendOnly = false;  // for adding rows only: holds no existing rows
    // Reads its rows a page at a time as it moves to them, each page by a
    // seek after the last row read, and opens with the count of its rows:
    // opening costs the same however long the table is. Rows other
    // workstations add meanwhile may appear in pages read later; a row this
    // set edits is listed once.
    bool paged = false;

    TableOptions& byIndex(std::string name) { index = std::move(name); return *this; }
    TableOptions& orderedBy(std::vector<std::string> fields) { orderFields = std::move(fields); return *this; }
    TableOptions& where(Criteria c) { filter = std::move(c); return *this; }
    TableOptions& asReadOnly() { readOnly = true; return *this; }
    TableOptions& forAppending() { appendOnly = true; return *this; }
    TableOptions& inPages() { paged = true; return *this; }
};

struct QueryOptions {
    ColumnTypes types;        // types of computed columns
    std::string updateTable;  // see the header comment

    QueryOptions& withTypes(ColumnTypes t) { types = std::move(t); return *this; }
    QueryOptions& updating(std::string table) { updateTable = std::move(table); return *this; }
};

// Equal as stored: the same kind and value, texts to the letter (a change
// of case is a change). What the save's check of an edit compares.
bool sameStored(const Value& a, const Value& b);

class RecordSet {
public:

    // Error 3078 when there is no such table, 3265 for an unknown index. A
    // stored query (view) opens read-only as a query record set.
    static RecordSet table(Database& db, std::string_view table, TableOptions options = {});
    static RecordSet query(Database& db, std::string sql, Params params = {}, QueryOptions options = {});

    RecordSet(RecordSet&&) noexcept;
    RecordSet& operator=(RecordSet&&) noexcept;
    ~RecordSet();

    // --- position: opens on its first row; an empty set is at BOF and EOF.
    bool bof() const;
    bool eof() const;
    // Error 3021 on an empty set, for moveNext at EOF and movePrevious at BOF.
    // Moving drops a pending addNew or edit, as DAO does.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    std::size_t recordCount() const;
    // Position of the current row from 0; -1 when there is none.
    long absolutePosition() const;
    void moveToPosition(std::size_t position);  // error 3021 past the end
    Bookmark bookmark() const;                  // error 3021 without a current row
    void moveTo(const Bookmark& bookmark);      // error 3159 when not in the set
    std::optional<Bookmark> lastModified() const { return lastModified_; }
    // Reads the rows again; on the row that was current when it is still
    // there and keepPosition is set, else on the first.
    void requery(bool keepPosition = false);

    // --- search: a failed search sets noMatch and leaves the position alone.
    bool findFirst(const Criteria& c);
    bool findNext(const Criteria& c);
    bool noMatch() const { return noMatch_; }
    // Table record sets: the index that orders the set.
    void setIndex(std::string_view index);
    const std::string& index() const { return index_; }
    // A new record set of the rows of this one that meet the criteria.
    RecordSet filtered(const Criteria& c) const;

    // --- fields of the current row (of the pending row during addNew/edit)
    const std::vector<std::string>& fieldNames() const;
    bool hasField(std::string_view name) const;
    const ColumnInfo& fieldInfo(std::string_view name) const;
    const Value& field(std::string_view name) const;
    const Value& operator[](std::string_view name) const { return field(name); }
    void setField(std::string_view name, const Value& value);

    // --- changes
    enum class EditMode { None, Edit, Add };
    EditMode editMode() const { return mode_; }
    bool updatable() const;
    void addNew();
    void edit();
    // An edit whose save checks against `asRead`, the row's values (in
    // field order) as the caller read them, in place of the set's own copy.
    void edit(std::vector<Value> asRead);
    Database& database() const;
    // The current row's values in field order.
    std::vector<Value> rowValues() const { return currentValues(); }
    // Reads the current row again from its table.
    void reread();
    // Saves the pending row. After addNew the set stays on the row that was
    // current before, and lastModified() gives the new row.
    void update();
    void cancelUpdate();
    // Deletes the current row; the set then has no current row until it moves
    // (moveNext goes to the row after the deleted one).
    void deleteCurrent();

private:
    struct State;
    explicit RecordSet(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
    std::string index_;
    bool noMatch_ = false;
    EditMode mode_ = EditMode::None;
    std::optional<Bookmark> lastModified_;

    bool find(const Criteria& c, long start);
    bool land(long position, int step);
    void discardEdit();
    bool changedSinceRead(std::int64_t rowid);
    void requireCurrent() const;
    void requireUpdatable() const;
    int fieldIndex(std::string_view name) const;
    const std::vector<Value>& currentValues() const;
};

}  // namespace platform
