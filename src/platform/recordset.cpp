/*
 * Gives database rows a DAO-style cursor: an ordered list of keys, a current position and an edit
 * buffer that is written back through SQL. A table set holds only rowids, ordered by index fields
 * and then rowid, and reads a row by its rowid when the set lands on it. A paged table set reads
 * those rowids one page at a time, each page found by a seek after the last row read. A query set
 * runs its SQL once and keeps every row in memory, keyed by a selected _rowid_ or by row number.
 * Moves go through land(), which drops rows that have gone; edits run addNew() or edit(), then
 * setField(), then update() or cancelUpdate().
 */
#include "platform/recordset.h"

#include "platform/db_internal.h"
#include "platform/keyset.h"

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <unordered_set>

namespace platform {

// --- state ------------------------------------------------------------------

struct RecordSet::State {
    // Not owned; the Database must outlive the set.
    Database* db = nullptr;
    // Chooses the path for every operation: table sets read rows by rowid on demand, query sets
    // index into `rows`.
    bool isTable = true;
    // Set from the options or the database for tables; for queries, true whenever no update table
    // was named.
    bool readOnly = false;
    std::string table;                    // the table rows are written to; empty: read-only query
    std::vector<ColumnInfo> columns;      // the fields, in order
    std::shared_ptr<RowColumns> names;    // their names, for lookups
    std::vector<bool> writable;           // per field: written back to `table`
    std::vector<bool> inBase;             // per field: a field of `table`

    // table record sets
    TableOptions options;
    // Field names that order the rowids; orderKeys() appends rowid so the order is total.
    std::vector<std::string> indexFields;
    // Built on the first fetchRow() and reused for every later row read.
    std::unique_ptr<SQLite::Statement> fetch;
    // The current table row's values, refreshed by load().
    std::vector<Value> current;

    // query record sets
    std::string querySql;
    // Bound again on every loadQuery(), so a requery runs the same parameters.
    Params params;
    QueryOptions queryOptions;
    Criteria queryFilter;  // rows of the query kept by filtered()
    // Kept parallel to `keys`: rows[i] is the row whose key is keys[i], so erase() removes from
    // both.
    std::vector<std::vector<Value>> rows;

    // Each key is a rowid for tables and for queries that select _rowid_; for other queries it is
    // the row's ordinal among the rows kept.
    std::vector<std::int64_t> keys;  // rowids (table, updatable query) or row numbers
    long pos = 0;                    // -1: BOF, keys.size(): EOF

    // A paged table record set reads its rowids a page at a time, each page
    // found by a seek after the last row read; `expected` is the row count
    // the set opened with, until the last page was read.
    bool keysComplete = true;
    long expected = 0;
    std::vector<Value> lastKey;               // the order's values in the last row read
    std::unordered_set<std::int64_t> loaded;  // rowids read (a row that moved is not listed twice)
    // The LIMIT of the next page; it starts at kFirstPage and readPage() multiplies it by eight
    // each time.
    std::size_t pageRows = 0;
    static constexpr std::size_t kFirstPage = 64;
    // Set by deleteCurrent(); the position then already points at the row after the deleted one.
    bool currentDeleted = false;
    // During an edit, the values that field() returns and update() writes.
    std::vector<Value> buffer;
    // Marks the fields setField() changed; update() writes only these, and changedSinceRead()
    // checks only these.
    std::vector<bool> dirty;
    std::vector<Value> asRead;  // the row as read when the edit began

    // For an incomplete paged set, this is the opening count and not the keys held. For example,
    // with 1000 expected and 64 held it gives 1000, so recordCount() does not grow as pages
    // arrive.
    long count() const
    {
        // `held` also counts rows added by update(), because it uses keys.size().
        const long held = static_cast<long>(keys.size());
        return keysComplete ? held : std::max(expected, held);
    }
    // Whether `p` is a row of the set; reads pages up to it first.
    bool inRange(long p)
    {
        // The BOF position (-1) is never a row, and no page is read for it.
        if (p < 0)
            return false;
        // Each page read can end the set, so the loop stops either when `p` is held or when the
        // last page is in.
        while (!keysComplete && p >= static_cast<long>(keys.size()))
            readPage();
        return p < static_cast<long>(keys.size());
    }
    // Needed before anything that has to see the end of the set: moveLast, an insert, or a
    // bookmark search.
    void readAllKeys()
    {
        while (!keysComplete)
            readPage();
    }

    // Hands SQLite errors to the Database, which never returns, so fetchRow() needs no return
    // after it.
    [[noreturn]] void fail(const SQLite::Exception& e) const { db->fail(e); }

    std::string quotedTable() const { return quoteIdentifier(table); }

    // The field a criteria names; error 3070 for an unknown one.
    const ColumnInfo& column(std::string_view name) const
    {
        // Looks the name up in the set's own field list, so a query set only knows the fields its
        // SQL selected.
        int i = names->indexOf(name);
        if (i < 0)
            throw dbError(dberr::UnknownField, name);
        return columns[static_cast<std::size_t>(i)];
    }

    // The trailing rowid breaks ties between rows with equal index values. It is also the last
    // value of each row readPage() selects, which is why lastKey.back() is the rowid.
    std::vector<std::string> orderKeys() const
    {
        std::vector<std::string> k;
        for (const auto& f : indexFields)
            k.push_back(quoteIdentifier(f));
        k.push_back("rowid");
        return k;
    }

    // Takes the first column of each result row as the key.
    std::vector<std::int64_t> selectKeys(const std::string& sql, const Params& p) const
    {
        // Every matching rowid is read at once, with no paging.
        std::vector<std::int64_t> out;
        Cursor c(*db, sql, p);
        while (c.next())
            out.push_back(c.row().at(0).asLong());
        return out;
    }

    // Resets paging state, so a requery or a new index starts again from the first page.
    void loadTableKeys()
    {
        keys.clear();
        loaded.clear();
        lastKey.clear();
        keysComplete = true;
        // An append-only set opens empty and holds only the rows it adds itself.
        if (options.appendOnly)
            return;
        Params p;
        std::string where = sqlWhere(columns, options.filter, p);
        // Without paging, one query reads every rowid in order and the set is complete at once.
        if (!options.paged) {
            keys = selectKeys("SELECT rowid FROM " + quotedTable() + where + orderByKeys(orderKeys()), p);
            return;
        }
        // The count gives count() its total before the pages have all been read.
        expected = static_cast<long>(db->scalar("SELECT COUNT(*) FROM " + quotedTable() + where, p).asLong());
        keysComplete = false;
        pageRows = kFirstPage;
        readPage();
    }

    // The next page of rowids after the last row read.
    void readPage()
    {
        // Pages grow eightfold up to 65,536 rows: a set read to its end (a
        // grid scrolled to the bottom, a loop over every row) takes a handful
        // of reads, which counts where the order has no index and each read
        // sorts the table.
        static constexpr std::size_t kLargestPage = 65536;
        // The seek compares the full order, rowid included, so a row is never skipped because its
        // index values tie with the last row read.
        const std::vector<std::string> order = orderKeys();
        Params p;
        std::string where = sqlWhere(columns, options.filter, p);
        // The first page has no last key and starts at the beginning of the order.
        if (!lastKey.empty())
            where += (where.empty() ? " WHERE " : " AND ") + keysAfter(order, lastKey, p);
        const std::string sql = "SELECT " + keyColumns(order) + " FROM " + quotedTable() + where +
                                orderByKeys(order) + " LIMIT " + std::to_string(pageRows);
        std::size_t read = 0;
        Cursor c(*db, sql, p);
        // `read` counts every row returned, including rowids already held, so a short page still
        // shows that the table has no more rows.
        while (c.next()) {
            ++read;
            lastKey = c.row().values();
            const std::int64_t rowid = lastKey.back().asLong();
            // A row whose order values changed may turn up again after the seek point; it keeps
            // its first place in the list.
            if (loaded.insert(rowid).second)
                keys.push_back(rowid);
        }
        // Fewer rows than the LIMIT means the last page was read; `expected` becomes the true
        // count, which may differ from the opening COUNT(*).
        if (read < pageRows) {
            keysComplete = true;
            expected = static_cast<long>(keys.size());
        }
        // Sizes run 64, 512, 4096, 32768, then 65536, because 32768 times 8 is capped.
        pageRows = std::min(pageRows * 8, kLargestPage);
    }

    // Rebuilds rows and keys from a fresh run of the SQL; the column setup from the first run is
    // kept.
    void loadQuery()
    {
        rows.clear();
        keys.clear();
        // The column types from the options are given to the cursor as it reads.
        Cursor c(*db, querySql, params, queryOptions.types);
        const auto& cols = *c.columns();
        // Any column named _rowid_ supplies the key and is left out of the set's fields.
        int rowidAt = cols.indexOf("_rowid_");
        if (!table.empty() && rowidAt < 0)
            throw Error(err::InvalidProcedureCall, "An updatable query must select the rowid of " + table +
                                                       " as _rowid_.");
        // Only the first load builds the field list; later requeries leave `names` alone, and
        // filtered() copies it.
        if (!names)
            setUpQueryColumns(cols, rowidAt);
        // Rows are filtered here, so a filtered query set also keeps queryFilter on requery.
        while (c.next()) {
            std::vector<Value> row;
            for (std::size_t i = 0; i < cols.names.size(); ++i)
                if (static_cast<int>(i) != rowidAt)
                    row.push_back(c.row().at(i));
            // Filtering comes after the rowid column is removed, so `row` lines up with `columns`.
            if (!rowMatches(columns, row, queryFilter))
                continue;
            // With no _rowid_ the key is rows.size() before the push, so keys run 0, 1, 2… over
            // the kept rows.
            keys.push_back(rowidAt >= 0 ? c.row().at(static_cast<std::size_t>(rowidAt)).toInt64()
                                        : static_cast<std::int64_t>(rows.size()));
            rows.push_back(std::move(row));
        }
    }

    // For `SELECT a, _rowid_, b`, rowidAt is 1 and the fields are a and b.
    void setUpQueryColumns(const RowColumns& cols, int rowidAt)
    {
        // Without an update table, `base` stays empty, so no field is in the base and none is
        // writable.
        std::vector<ColumnInfo> base;
        if (!table.empty())
            base = db->columns(table);
        names = std::make_shared<RowColumns>();
        for (std::size_t i = 0; i < cols.names.size(); ++i) {
            if (static_cast<int>(i) == rowidAt)
                continue;
            ColumnInfo info;
            info.name = cols.names[i];
            info.type = cols.types[i];
            // sameName() pairs the query column with a table field; a match takes the table's info
            // (type, default, key flag).
            auto b = std::find_if(base.begin(), base.end(), [&](const ColumnInfo& c) { return sameName(c.name, info.name); });
            bool write = b != base.end();
            if (write) {
                info = *b;
                // The query's spelling of the name is kept, so lookups use the name the SQL gave.
                info.name = cols.names[i];
            }
            columns.push_back(info);
            inBase.push_back(write);
            // `b` is dereferenced only when `write` is true. A matched primary key is never
            // writable here.
            writable.push_back(write && !b->primaryKey);
            names->names.push_back(info.name);
            names->types.push_back(info.type);
        }
    }

    // Reads a table row; false when it is no longer there.
    bool fetchRow(std::int64_t rowid, std::vector<Value>& out)
    {
        // Every SQLite error in building, binding or stepping goes to fail().
        try {
            if (!fetch) {
                std::string sql = "SELECT ";
                for (std::size_t i = 0; i < columns.size(); ++i)
                    sql += (i ? ", " : "") + quoteIdentifier(columns[i].name);
                fetch = std::make_unique<SQLite::Statement>(db->connection(), sql + " FROM " + quotedTable() +
                                                                                  " WHERE rowid = ?");
            }
            // Resetting before the bind clears any earlier step; the reset after reading leaves
            // the statement idle between rows.
            fetch->reset();
            fetch->bind(1, static_cast<std::int64_t>(rowid));
            // When no row is returned, the row was deleted since its rowid was read; `out` keeps
            // its old values.
            if (!fetch->executeStep())
                return false;
            out.resize(columns.size());
            for (std::size_t i = 0; i < columns.size(); ++i)
                out[i] = readColumn(*fetch, static_cast<int>(i), columns[i].type);
            fetch->reset();
            return true;
        } catch (const SQLite::Exception& e) {
            fail(e);
        }
    }

    // Makes the row at `pos` current; false when it has gone.
    bool load()
    {
        // True, not false, off the ends, so land() does not try to erase a row that is not there.
        if (!inRange(pos))
            return true;
        // Query rows are already in memory and cannot be found gone here.
        if (!isTable)
            return true;
        return fetchRow(keys[static_cast<std::size_t>(pos)], current);
    }

    // `p` must be a held position.
    void erase(long p)
    {
        keys.erase(keys.begin() + p);
        // While paging, `expected` also shrinks so count() drops by one; `expected` is not allowed
        // to go below zero.
        if (!keysComplete && expected > 0)
            --expected;
        if (!isTable)
            rows.erase(rows.begin() + p);
    }

    // After a query record set wrote a row: its fields as the table now holds them.
    void refreshQueryRow(std::vector<Value>& row, std::int64_t rowid)
    {
        // All of the table's fields are read, and then matched to the set's fields by name.
        std::vector<ColumnInfo> base = db->columns(table);
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < base.size(); ++i)
            sql += (i ? ", " : "") + quoteIdentifier(base[i].name);
        ColumnTypes types;
        for (const auto& b : base)
            types[b.name] = b.type;
        // Passing the table's types means the values come back as the table stores them.
        auto fresh = db->queryFirst(sql + " FROM " + quotedTable() + " WHERE rowid = ?", {Value(static_cast<long long>(rowid))}, types);
        // When the row cannot be found, the row keeps the values it was given (the edit buffer).
        if (!fresh)
            return;
        // Only fields that belong to the table are replaced; computed query columns keep their
        // buffered values.
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (const Value* v = fresh->find(columns[i].name); v && inBase[i])
                row[i] = *v;
    }
};

// --- construction -----------------------------------------------------------

RecordSet::RecordSet(std::unique_ptr<State> state) : s_(std::move(state)) {}
RecordSet::RecordSet(RecordSet&&) noexcept = default;
RecordSet& RecordSet::operator=(RecordSet&&) noexcept = default;
RecordSet::~RecordSet() = default;

// A name that is not a table but is a view opens as a read-only query set; any other name fails
// with ObjectNotFound.
RecordSet RecordSet::table(Database& db, std::string_view table, TableOptions options)
{
    if (!db.hasTable(table)) {
        // A stored query opens as its rows, read-only, as a table would.
        Value view = db.scalar("SELECT name FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE",
                               {Value(table)});
        // The view lookup is case-insensitive, and the view's stored name is used in the SQL.
        if (view.isNull())
            throw dbError(err::ObjectNotFound, table);
        if (!options.index.empty())
            throw dbError(dberr::NotSupported);
        RecordSet rs = query(db, "SELECT * FROM " + quoteIdentifier(view.asText()));
        // A filter on a view is applied by filtering the query set in memory.
        return options.filter.empty() ? std::move(rs) : rs.filtered(options.filter);
    }
    auto s = std::make_unique<State>();
    s->db = &db;
    s->isTable = true;
    s->table = db.tableName(table);
    // A set opened on a read-only database is read-only whatever the options say.
    s->readOnly = options.readOnly || db.readOnly();
    s->columns = db.columns(s->table);
    s->names = std::make_shared<RowColumns>();
    for (const auto& c : s->columns) {
        s->names->names.push_back(c.name);
        s->names->types.push_back(c.type);
        // Only a primary key of Counter type is kept from being written; other key fields can be
        // set.
        s->writable.push_back(!c.primaryKey || c.type != FieldType::Counter);
    }
    s->options = std::move(options);
    RecordSet rs(std::move(s));
    // setIndex() loads the keys itself and lands; otherwise orderFields are resolved through
    // column(), so an unknown field fails with UnknownField.
    if (!rs.s_->options.index.empty())
        rs.setIndex(rs.s_->options.index);
    else {
        for (const auto& f : rs.s_->options.orderFields)
            rs.s_->indexFields.push_back(rs.s_->column(f).name);
        rs.s_->loadTableKeys();
        // Landing at 0 with step 1 drops any leading rows that were deleted after the keys were
        // read.
        rs.land(0, 1);
    }
    return rs;
}

RecordSet RecordSet::query(Database& db, std::string sql, Params params, QueryOptions options)
{
    auto s = std::make_unique<State>();
    s->db = &db;
    s->isTable = false;
    if (!options.updateTable.empty())
        s->table = db.tableName(options.updateTable);
    // A query is updatable only when it names the table that it writes to.
    s->readOnly = s->table.empty() || db.readOnly();
    s->querySql = std::move(sql);
    s->params = std::move(params);
    s->queryOptions = std::move(options);
    // Rows are loaded before the set is built, so a bad SQL statement or a missing _rowid_ throws
    // and no set is made.
    s->loadQuery();
    RecordSet rs(std::move(s));
    rs.land(0, 1);
    return rs;
}

// --- position ---------------------------------------------------------------

// A deleted row stays "current" until the set moves, so a loop that deletes
// and moves on reaches EOF by moving, as with DAO.
bool RecordSet::bof() const
{
    // After a delete both bof() and eof() are false, until a move clears currentDeleted.
    return !s_->currentDeleted && (s_->count() == 0 || s_->pos < 0);
}

bool RecordSet::eof() const
{
    return !s_->currentDeleted && (s_->count() == 0 || s_->pos >= s_->count());
}

// Goes to `position`, stepping over rows that have gone meanwhile in the
// direction of `step`; false when it ran off the end.
bool RecordSet::land(long position, int step)
{
    // Any move clears the deleted state.
    s_->pos = position;
    s_->currentDeleted = false;
    // With step 1, erase() shifts the next row into `pos`, which is then tried; with step -1,
    // `pos` drops back one. For example, landing on 5 going back when row 5 is gone erases it and
    // tries 4.
    while (s_->inRange(s_->pos) && !s_->load()) {
        s_->erase(s_->pos);
        if (step < 0)
            --s_->pos;
    }
    return s_->inRange(s_->pos);
}

void RecordSet::discardEdit()
{
    mode_ = EditMode::None;
    s_->buffer.clear();
    s_->dirty.clear();
    s_->asRead.clear();
}

// Like every move, it drops a pending edit without writing it.
void RecordSet::moveFirst()
{
    if (s_->count() == 0)
        throw dbError(err::NoCurrentRecord);
    discardEdit();
    land(0, 1);
}

void RecordSet::moveLast()
{
    if (s_->count() == 0)
        throw dbError(err::NoCurrentRecord);
    discardEdit();
    // Every page has to be in before the last position is known.
    s_->readAllKeys();
    land(s_->count() - 1, -1);
}

void RecordSet::moveNext()
{
    if (eof())
        throw dbError(err::NoCurrentRecord);
    discardEdit();
    // After a delete, erase() has already moved the next row to `pos`, so the set stays at `pos`.
    land(s_->currentDeleted ? s_->pos : s_->pos + 1, 1);
}

void RecordSet::movePrevious()
{
    if (bof())
        throw dbError(err::NoCurrentRecord);
    discardEdit();
    // From BOF this is never reached, because bof() throws first.
    land(s_->pos - 1, -1);
}

std::size_t RecordSet::recordCount() const
{
    return static_cast<std::size_t>(s_->count());
}

long RecordSet::absolutePosition() const
{
    // Position -1 means there is no current row, either after a delete or at BOF/EOF.
    return (s_->currentDeleted || !s_->inRange(s_->pos)) ? -1 : s_->pos;
}

void RecordSet::moveToPosition(std::size_t position)
{
    // Measured against count(), so a paged set can jump to a row that has not been read yet;
    // land() then reads pages up to it.
    if (static_cast<long>(position) >= s_->count())
        throw dbError(err::NoCurrentRecord);
    discardEdit();
    land(static_cast<long>(position), 1);
}

void RecordSet::requireCurrent() const
{
    if (s_->currentDeleted)
        throw dbError(dberr::RecordDeleted);
    if (!s_->inRange(s_->pos))
        throw dbError(err::NoCurrentRecord);
}

Bookmark RecordSet::bookmark() const
{
    requireCurrent();
    return Bookmark{s_->keys[static_cast<std::size_t>(s_->pos)]};
}

void RecordSet::moveTo(const Bookmark& bookmark)
{
    // `loaded` tracks paged rowids; when the key is not among them every page is read. For unpaged
    // sets readAllKeys() does nothing.
    if (!s_->loaded.count(bookmark.key))
        s_->readAllKeys();
    auto it = std::find(s_->keys.begin(), s_->keys.end(), bookmark.key);
    if (it == s_->keys.end())
        throw dbError(dberr::InvalidBookmark);
    discardEdit();
    // When the row has gone, land() moves to the next row, so the key comparison catches it. The
    // short-circuit avoids indexing past the end.
    if (!land(static_cast<long>(it - s_->keys.begin()), 1) ||
        s_->keys[static_cast<std::size_t>(s_->pos)] != bookmark.key)
        throw dbError(dberr::RecordDeleted);
}

void RecordSet::requery(bool keepPosition)
{
    std::optional<std::int64_t> was;
    // Only a real current row is remembered; a deleted or BOF/EOF position goes back to the first
    // row.
    if (keepPosition && absolutePosition() >= 0)
        was = s_->keys[static_cast<std::size_t>(s_->pos)];
    discardEdit();
    if (s_->isTable)
        s_->loadTableKeys();
    else
        s_->loadQuery();
    long target = 0;
    if (was) {
        // Read on until the row comes, or the set ends without it.
        auto it = std::find(s_->keys.begin(), s_->keys.end(), *was);
        // Each page is searched only in its new keys, and reading stops as soon as the row is
        // found.
        while (it == s_->keys.end() && !s_->keysComplete) {
            const std::size_t before = s_->keys.size();
            s_->readPage();
            it = std::find(s_->keys.begin() + static_cast<long>(before), s_->keys.end(), *was);
        }
        if (it != s_->keys.end())
            target = static_cast<long>(it - s_->keys.begin());
    }
    land(target, 1);
}

// --- search -----------------------------------------------------------------

bool RecordSet::find(const Criteria& c, long start)
{
    // For table sets, the database finds every matching rowid in one query; the order walk below
    // then picks the first hit from `start` onward.
    std::unordered_set<std::int64_t> hits;
    if (s_->isTable) {
        Params p;
        std::string sql = "SELECT rowid FROM " + s_->quotedTable() + sqlWhere(s_->columns, c, p);
        for (auto k : s_->selectKeys(sql, p))
            hits.insert(k);
        // With no match anywhere, no pages are read and the position is left as it was.
        if (hits.empty()) {
            noMatch_ = true;
            return false;
        }
    } else {
        for (const auto& cond : c.conditions())
            s_->column(cond.field);  // unknown fields fail even on an empty set
        // Raw SQL parts of a criteria cannot be checked against rows in memory.
        if (!c.sqlParts().empty())
            throw dbError(dberr::NotSupported);
    }
    // inRange() reads pages as the search reaches them, so a search with no hit reads the whole
    // set.
    for (long i = start; s_->inRange(i); ++i) {
        bool hit = s_->isTable ? hits.count(s_->keys[static_cast<std::size_t>(i)]) > 0
                               : rowMatches(s_->columns, s_->rows[static_cast<std::size_t>(i)], c);
        if (!hit)
            continue;
        // The position is changed only on a hit; a row that has gone restores the old position,
        // shifted if it lay after `i`.
        long savedPos = s_->pos;
        bool savedDeleted = s_->currentDeleted;
        s_->pos = i;
        if (s_->load()) {
            discardEdit();
            s_->currentDeleted = false;
            noMatch_ = false;
            return true;
        }
        // The row went meanwhile: drop it and keep looking.
        s_->erase(i);
        s_->pos = savedPos > i ? savedPos - 1 : savedPos;
        s_->currentDeleted = savedDeleted;
        // The next row has slid into `i`, so it is checked on the next pass.
        --i;
    }
    noMatch_ = true;
    return false;
}

bool RecordSet::findFirst(const Criteria& c)
{
    return find(c, 0);
}

bool RecordSet::findNext(const Criteria& c)
{
    // From BOF (-1) the search starts at 0. After a delete it starts at `pos`, which already holds
    // the next row.
    long start = s_->currentDeleted ? s_->pos : std::max(s_->pos + 1, 0L);
    return find(c, start);
}

void RecordSet::setIndex(std::string_view index)
{
    if (!s_->isTable)
        throw dbError(dberr::NotSupported);
    // Takes the index's field list from the database; an unknown index fails with ItemNotFound.
    auto fields = s_->db->indexFields(s_->table, index);
    if (!fields)
        throw dbError(err::ItemNotFound);
    discardEdit();
    index_ = std::string(index);
    s_->indexFields = *fields;
    s_->loadTableKeys();
    land(0, 1);
}

RecordSet RecordSet::filtered(const Criteria& c) const
{
    // A table set is reopened with both filters and the current index, so the database filters it
    // again.
    if (s_->isTable) {
        TableOptions o = s_->options;
        o.filter.also(c);
        o.index = index_;
        return table(*s_->db, s_->table, std::move(o));
    }
    // A query set is filtered in memory from the rows already held, without running the SQL again;
    // the columns and names are shared.
    auto s = std::make_unique<State>();
    s->db = s_->db;
    s->isTable = false;
    s->readOnly = s_->readOnly;
    s->table = s_->table;
    s->columns = s_->columns;
    s->names = s_->names;
    s->writable = s_->writable;
    s->inBase = s_->inBase;
    s->querySql = s_->querySql;
    s->params = s_->params;
    s->queryOptions = s_->queryOptions;
    s->queryFilter = s_->queryFilter;
    // Both filters are kept, so a requery of the new set applies the old and the new.
    s->queryFilter.also(c);
    for (std::size_t i = 0; i < s_->rows.size(); ++i) {
        if (rowMatches(s_->columns, s_->rows[i], c)) {
            s->rows.push_back(s_->rows[i]);
            s->keys.push_back(s_->keys[i]);
        }
    }
    RecordSet rs(std::move(s));
    rs.land(0, 1);
    return rs;
}

// --- fields -----------------------------------------------------------------

const std::vector<std::string>& RecordSet::fieldNames() const
{
    return s_->names->names;
}

bool RecordSet::hasField(std::string_view name) const
{
    return s_->names->indexOf(name) >= 0;
}

int RecordSet::fieldIndex(std::string_view name) const
{
    int i = s_->names->indexOf(name);
    if (i < 0)
        throw dbError(err::ItemNotFound);
    return i;
}

const ColumnInfo& RecordSet::fieldInfo(std::string_view name) const
{
    return s_->columns[static_cast<std::size_t>(fieldIndex(name))];
}

const std::vector<Value>& RecordSet::currentValues() const
{
    // During an edit, reads see the buffer, so a value that was set shows before update().
    if (mode_ != EditMode::None)
        return s_->buffer;
    requireCurrent();
    return s_->isTable ? s_->current : s_->rows[static_cast<std::size_t>(s_->pos)];
}

const Value& RecordSet::field(std::string_view name) const
{
    int i = fieldIndex(name);
    return currentValues()[static_cast<std::size_t>(i)];
}

void RecordSet::setField(std::string_view name, const Value& value)
{
    // The name is checked first, so an unknown field fails with ItemNotFound even when no edit is
    // pending.
    std::size_t i = static_cast<std::size_t>(fieldIndex(name));
    if (mode_ == EditMode::None)
        throw dbError(dberr::UpdateWithoutEdit);
    if (!s_->writable[i])
        throw dbError(dberr::FieldNotUpdatable);
    // valueForColumn() converts the value for the field's type when it is set, not later at write
    // time.
    s_->buffer[i] = valueForColumn(value, s_->columns[i]);
    s_->dirty[i] = true;
}

// --- changes ----------------------------------------------------------------

bool RecordSet::updatable() const
{
    return !s_->readOnly;
}

void RecordSet::requireUpdatable() const
{
    if (s_->readOnly)
        throw dbError(dberr::ReadOnly);
}

// Needs no current row; the buffer starts from field defaults, or null where a field has none.
void RecordSet::addNew()
{
    requireUpdatable();
    discardEdit();
    s_->buffer.clear();
    for (const auto& c : s_->columns)
        s_->buffer.push_back(c.defaultValue.value_or(Value::null()));
    // With no field dirty, update() inserts DEFAULT VALUES, and the database fills every field.
    s_->dirty.assign(s_->columns.size(), false);
    mode_ = EditMode::Add;
}

void RecordSet::edit()
{
    requireUpdatable();
    requireCurrent();
    // The values are copied before discardEdit(), which clears the buffer.
    std::vector<Value> values = s_->isTable ? s_->current : s_->rows[static_cast<std::size_t>(s_->pos)];
    discardEdit();
    s_->asRead = values;
    s_->buffer = std::move(values);
    s_->dirty.assign(s_->columns.size(), false);
    mode_ = EditMode::Edit;
}

Database& RecordSet::database() const
{
    return *s_->db;
}

// The given values replace the current row as the base for the conflict check in update().
void RecordSet::edit(std::vector<Value> asRead)
{
    if (asRead.size() != s_->columns.size())
        throw Error(err::InvalidProcedureCall);
    edit();
    s_->asRead = std::move(asRead);
}

// A query set with no update table keeps its rows as they are.
void RecordSet::reread()
{
    requireCurrent();
    const std::int64_t rowid = s_->keys[static_cast<std::size_t>(s_->pos)];
    if (s_->isTable)
        s_->load();
    else if (!s_->table.empty())
        s_->refreshQueryRow(s_->rows[static_cast<std::size_t>(s_->pos)], rowid);
}

// Kinds must match, so Null never equals Empty; doubles compare with ==, so NaN never matches.
bool sameStored(const Value& a, const Value& b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case Value::Kind::Empty:
    case Value::Kind::Null: return true;
    case Value::Kind::Text: return a.asText() == b.asText();
    case Value::Kind::Double: return a.asDouble() == b.asDouble();
    default: return a == b;
    }
}

void RecordSet::cancelUpdate()
{
    if (mode_ == EditMode::None)
        throw dbError(dberr::UpdateWithoutEdit);
    discardEdit();
}

void RecordSet::update()
{
    if (mode_ == EditMode::None)
        throw dbError(dberr::UpdateWithoutEdit);
    Database& db = *s_->db;
    std::vector<std::string> fields;
    Params values;
    for (std::size_t i = 0; i < s_->columns.size(); ++i) {
        if (s_->dirty[i]) {
            fields.push_back(quoteIdentifier(s_->columns[i].name));
            values.push_back(s_->buffer[i]);
        }
    }

    // An insert does not check for conflicts and does not need a current row.
    if (mode_ == EditMode::Add) {
        // The new row joins the end of the set, after every row it opened with.
        s_->readAllKeys();
        std::string sql = "INSERT INTO " + s_->quotedTable();
        if (fields.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string names, marks;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                names += (i ? ", " : "") + fields[i];
                marks += i ? ", ?" : "?";
            }
            sql += " (" + names + ") VALUES (" + marks + ")";
        }
        db.exec(sql, values);
        std::int64_t rowid = db.lastInsertRowid();
        // Taken before the push: at EOF with count 3 and pos 3, pos becomes 4 and the set stays at
        // EOF.
        const bool atEnd = s_->pos >= s_->count();
        if (!s_->isTable) {
            std::vector<Value> row = s_->buffer;
            // A query set's new row takes the table's values, such as defaults and counters, for
            // the fields it shares with the table.
            s_->refreshQueryRow(row, rowid);
            s_->rows.push_back(std::move(row));
        }
        s_->keys.push_back(rowid);
        if (s_->isTable)
            s_->loaded.insert(rowid);
        if (atEnd && !s_->currentDeleted)
            s_->pos = s_->count();
        lastModified_ = Bookmark{rowid};
        discardEdit();
        return;
    }

    // The update needs a current row; the edit started only after requireCurrent().
    const std::int64_t rowid = s_->keys[static_cast<std::size_t>(s_->pos)];
    if (!fields.empty()) {
        // The check and the write share one transaction, so no other write can come between them.
        Transaction tx(db);
        if (changedSinceRead(rowid)) {
            // Committing writes nothing here and ends the transaction before the exception leaves.
            tx.commit();  // nothing written; the lock is given back
            // The current row is refreshed so the caller sees what is now stored.
            reread();
            discardEdit();
            throw dbError(dberr::WriteConflict);
        }
        std::string sql = "UPDATE " + s_->quotedTable() + " SET ";
        for (std::size_t i = 0; i < fields.size(); ++i)
            sql += (i ? ", " : "") + fields[i] + " = ?";
        values.push_back(Value(static_cast<long long>(rowid)));
        // Zero rows changed means the row was deleted after the check; the commit below is then
        // skipped.
        if (db.exec(sql + " WHERE rowid = ?", values) == 0)
            throw dbError(dberr::RecordDeleted);
        tx.commit();
    }
    // Either way the current row is read again, so values the database changed itself are shown.
    if (s_->isTable) {
        s_->load();
    } else {
        auto& row = s_->rows[static_cast<std::size_t>(s_->pos)];
        row = s_->buffer;
        s_->refreshQueryRow(row, rowid);
    }
    lastModified_ = Bookmark{rowid};
    discardEdit();
}

// Whether a field the pending edit writes no longer holds what was read.
// Error 3167 when the row has gone.
bool RecordSet::changedSinceRead(std::int64_t rowid)
{
    // It runs only from update() with at least one dirty field, so the SELECT list is never empty.
    std::string sql;
    ColumnTypes types;
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < s_->columns.size(); ++i) {
        if (!s_->dirty[i])
            continue;
        sql += (sql.empty() ? "SELECT " : ", ") + quoteIdentifier(s_->columns[i].name);
        types[s_->columns[i].name] = s_->columns[i].type;
        written.push_back(i);
    }
    auto stored = s_->db->queryFirst(sql + " FROM " + s_->quotedTable() + " WHERE rowid = ?",
                                     {Value(static_cast<long long>(rowid))}, types);
    if (!stored)
        throw dbError(dberr::RecordDeleted);
    // stored->at(k) is the k-th selected field, and written[k] maps it back to its index in the
    // set.
    for (std::size_t k = 0; k < written.size(); ++k)
        if (!sameStored(stored->at(k), s_->asRead[written[k]]))
            return true;
    return false;
}

void RecordSet::deleteCurrent()
{
    requireUpdatable();
    requireCurrent();
    discardEdit();
    // The delete writes at once, outside any edit, and does not check for conflicts.
    const std::int64_t rowid = s_->keys[static_cast<std::size_t>(s_->pos)];
    s_->db->exec("DELETE FROM " + s_->quotedTable() + " WHERE rowid = ?", {Value(static_cast<long long>(rowid))});
    // The next row moves into `pos`, and currentDeleted keeps bof() and eof() false until the set
    // moves.
    s_->erase(s_->pos);
    s_->currentDeleted = true;
}

}  // namespace platform
