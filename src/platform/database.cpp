/*
 * Wraps one SQLite connection, opened through SQLiteCpp after the engine's memory and file layers
 * are installed, and optionally held under a shared use lock on the file. Cursor, Statement and
 * BatchInsert prepare statements on that connection, and each SQLite exception they catch passes
 * through Database::fail, which turns it into the program's Error. Transactions nest through the
 * database's txDepth_ counter: the outermost begins a real transaction and inner ones open
 * savepoints, and they must end in reverse order. A progress handler beats the Heartbeat while
 * statements run.
 */
#include "platform/database.h"

#include "platform/db_internal.h"
#include "platform/engine_files.h"
#include "platform/engine_memory.h"
#include "platform/files.h"
#include "platform/heartbeat.h"
#include "platform/missing_column.h"
#include "platform/use_lock.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

// Given to the connection as its busy timeout: how long a statement waits for a lock held by
// another connection before it fails.
constexpr int kBusyTimeoutMs = 30000;
// Statement steps between two heartbeats: well under a millisecond of work,
// and a beat with nothing due costs a clock read.
constexpr int kStepsPerBeat = 10000;

// SQLite calls this every kStepsPerBeat virtual-machine steps; a nonzero return makes it abandon
// the running statement.
int onProgress(void*)
{
    // An exception cannot cross SQLite's own frames: the statement stops
    // instead and fails as interrupted.
    try {
        Heartbeat::beat();
        return 0;
    } catch (...) {
        return 1;
    }
}

// u8string holds char8_t, which std::string cannot take directly; the bytes are copied unchanged
// for SQLite's UTF-8 file names.
std::string utf8(const std::filesystem::path& p)
{
    auto u = p.u8string();
    return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

}  // namespace

// --- Row --------------------------------------------------------------------

int RowColumns::indexOf(std::string_view name) const
{
    // Linear search returning the first match by sameName; -1 when no column has the name.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameName(names[i], name))
            return static_cast<int>(i);
    return -1;
}

std::size_t RowColumns::position(std::string_view name) const
{
    const int i = indexOf(name);
    // Reported as logic_error, not as a database Error.
    if (i < 0)
        throw std::logic_error("no column " + std::string(name));
    return static_cast<std::size_t>(i);
}

Row::Row(std::shared_ptr<const RowColumns> columns, std::vector<Value> values)
    : columns_(std::move(columns)), values_(std::move(values))
{
}

const Value* Row::find(std::string_view name) const
{
    // A Row built without columns finds nothing.
    int i = columns_ ? columns_->indexOf(name) : -1;
    return i < 0 ? nullptr : &values_[static_cast<std::size_t>(i)];
}

const Value& Row::operator[](std::string_view name) const
{
    if (const Value* v = find(name))
        return *v;
    throw dbError(err::ItemNotFound);
}

const std::vector<std::string>& Row::names() const
{
    return columns().names;
}

const RowColumns& Row::columns() const
{
    // A shared empty list lets a Row without columns answer names() with no names instead of
    // dereferencing null.
    static const RowColumns none;
    return columns_ ? *columns_ : none;
}

// --- Database ---------------------------------------------------------------

Database::Database(const std::filesystem::path& file, Mode mode) : Database(file, mode, Unlocked{})
{
    UseLock::Refusal reason;
    // The delegating constructor has already opened the connection, and the shared lock is taken
    // after it; any result other than InUse or Refused leaves the database usable.
    const auto result = UseLock::tryAcquire(path_, UseLock::Kind::Shared, useLock_, &reason);
    // Unavailable: a folder this user cannot write, read without the lock.
    if (result == UseLock::Result::InUse || result == UseLock::Result::Refused) {
        // Closed before the error is thrown, so a refused open holds no connection to the file.
        conn_.reset();
        if (result == UseLock::Result::Refused)
            throw UseLock::refusal(path_, reason);
        throw Error(err::DatabaseInUse);
    }
}

Database::Database(const std::filesystem::path& file, Mode mode, Unlocked) : path_(file), mode_(mode)
{
    std::error_code ec;
    // exists with an error_code returns false instead of throwing when the path cannot be
    // examined, so that case also reports the file as not found.
    if (!std::filesystem::exists(path_, ec))
        throw dbError(dberr::CouldNotFindFile, utf8(path_));
    openConnection();
}

void Database::openConnection()
{
    // Read-only connections open for writing too and refuse writes by
    // query_only: only a connection that may write can roll back a hot
    // journal, and without that every later open would fail.
    const int flags = SQLite::OPEN_READWRITE;
    // The engine's memory and file layers are installed before the connection exists, and this
    // database becomes the first entry of files_.
    enginememory::install();
    enginefiles::install();
    enginefiles::forget();
    enginefiles::prepareFilesBeside(path_);
    files_ = std::make_unique<enginefiles::OpenDatabases>();
    files_->add(path_);
    try {
        conn_ = std::make_unique<SQLite::Database>(utf8(path_), flags, kBusyTimeoutMs);
        enginefiles::forgetAtEachStatement(conn_->getHandle());
        sqlite3_progress_handler(conn_->getHandle(), kStepsPerBeat, &onProgress, nullptr);
        // query_only is set before any other statement runs on a read-only connection, so nothing
        // after it can write.
        if (mode_ == Mode::ReadOnly)
            conn_->exec("PRAGMA query_only=1");
        // Reading the schema proves the file is a database.
        conn_->exec("PRAGMA schema_version");
        if (mode_ != Mode::ReadOnly)
            conn_->exec("PRAGMA journal_mode=DELETE");
        conn_->exec("PRAGMA foreign_keys=OFF");
    } catch (const SQLite::Exception& e) {
        // A failed setup leaves no half-configured connection behind; the error is translated as
        // an opening failure.
        conn_.reset();
        throw enginefiles::translated(e, path_, enginefiles::Moment::Opening);
    }
}

Database::~Database() = default;

// Every path throws, which is why exec, scalar and the Cursor and Statement methods end their
// catch blocks in it without a return. A translated error with its own words is thrown as it is.
// Otherwise missingColumn may name the tables that lack a column the SQL used, and failing that
// the translated error is thrown.
void Database::fail(const SQLite::Exception& e, std::string_view sql) const
{
    Error error = enginefiles::translated(e, path_, enginefiles::Moment::Working);
    if (!error.ownWords()) {
        const auto lacking = [&](std::string_view qualifier, std::string_view column) {
            return tablesLacking(*conn_, utf8(path_), sql, qualifier, column);
        };
        if (std::optional<Error> missing = missingColumn(e.what(), lacking))
            throw *missing;
    }
    throw error;
}

// Prepares the statement afresh on each call and returns the count SQLiteCpp's exec reports.
int Database::exec(std::string_view sql, const Params& params)
{
    try {
        SQLite::Statement st(*conn_, std::string(sql));
        bindAll(st, params);
        return st.exec();
    } catch (const SQLite::Exception& e) {
        fail(e, sql);
    }
}

void Database::attach(const std::filesystem::path& file, std::string_view name)
{
    // The name is spliced into the SQL text unquoted, so only letters and underscores pass:
    // main_db is accepted, db2 is not.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    });
    // SQLite refuses ATTACH inside a transaction, so the depth counter is checked first.
    if (!plain || txDepth_ > 0)
        throw Error(err::InvalidProcedureCall, "A database is attached by a plain name, outside a transaction.");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        throw dbError(dberr::CouldNotFindFile, utf8(file));
    enginefiles::forget();
    enginefiles::prepareFilesBeside(file);
    // The file is added to files_ before the ATTACH runs.
    files_->add(file);
    try {
        SQLite::Statement st(*conn_, "ATTACH DATABASE ? AS " + std::string(name));
        st.bind(1, utf8(file));
        st.exec();
    } catch (const SQLite::Exception& e) {
        throw enginefiles::translated(e, path_, enginefiles::Moment::Opening);
    }
    // The attached schema gets the same journal mode that openConnection gives the main one.
    if (mode_ != Mode::ReadOnly)
        execScript("PRAGMA " + std::string(name) + ".journal_mode=DELETE");
}

void Database::execScript(std::string_view sql)
{
    try {
        conn_->exec(std::string(sql));
    } catch (const SQLite::Exception& e) {
        fail(e, sql);
    }
}

// Every row is held in memory at once.
std::vector<Row> Database::query(std::string_view sql, const Params& params, const ColumnTypes& types)
{
    std::vector<Row> rows;
    Cursor c(*this, sql, params, types);
    while (c.next())
        rows.push_back(c.row());
    return rows;
}

std::optional<Row> Database::queryFirst(std::string_view sql, const Params& params, const ColumnTypes& types)
{
    Cursor c(*this, sql, params, types);
    if (c.next())
        return c.row();
    return std::nullopt;
}

// No row gives Null; with Natural, the type comes from the declared type of the first result
// column.
Value Database::scalar(std::string_view sql, const Params& params, FieldType type)
{
    try {
        SQLite::Statement st(*conn_, std::string(sql));
        bindAll(st, params);
        if (!st.executeStep())
            return Value::null();
        if (type == FieldType::Natural)
            type = columnDeclaredType(st, 0).type;
        return readColumn(st, 0, type);
    } catch (const SQLite::Exception& e) {
        fail(e, sql);
    }
}

std::int64_t Database::lastInsertRowid() const
{
    return conn_->getLastInsertRowid();
}

// The rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
int Database::changes() const
{
    return sqlite3_changes(conn_->getHandle());
}

bool Database::hasTable(std::string_view table)
{
    return !scalar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                   {Value(table)})
                .isNull();
}

// Matches without regard to case and returns the name as stored: orders finds Orders and returns
// Orders.
std::string Database::tableName(std::string_view table)
{
    Value name = scalar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                        {Value(table)});
    if (name.isNull())
        throw dbError(err::ObjectNotFound, table);
    return name.asText();
}

std::vector<ColumnInfo> Database::columns(std::string_view table)
{
    std::string name = tableName(table);
    std::vector<ColumnInfo> out;
    try {
        // table_info gives, for each column: 1 the name, 2 the declared type, 3 the not-null flag,
        // 4 the default text or NULL, 5 the primary-key position.
        SQLite::Statement st(*conn_, "PRAGMA table_info(" + quoteIdentifier(name) + ")");
        while (st.executeStep()) {
            ColumnInfo c;
            c.name = st.getColumn(1).getString();
            DeclaredType d = parseDeclaredType(st.getColumn(2).getString());
            c.type = d.type;
            c.size = d.size;
            c.required = st.getColumn(3).getInt() != 0;
            c.primaryKey = st.getColumn(5).getInt() != 0;
            // A primary key declared Long, or with no recognised type, is reported as a Counter.
            if (c.primaryKey && (c.type == FieldType::Long || c.type == FieldType::Natural))
                c.type = FieldType::Counter;
            // The default is parsed after the Counter change, so it is read as the final type.
            if (!st.getColumn(4).isNull())
                c.defaultValue = parseDefault(st.getColumn(4).getString(), c.type);
            out.push_back(std::move(c));
        }
    } catch (const SQLite::Exception& e) {
        fail(e);
    }
    return out;
}

std::optional<ColumnInfo> Database::column(std::string_view table, std::string_view field)
{
    for (auto& c : columns(table))
        if (sameName(c.name, field))
            return c;
    return std::nullopt;
}

std::optional<std::vector<std::string>> Database::indexFields(std::string_view table, std::string_view index)
{
    std::string name = tableName(table);
    // The index is looked up by the name sqliteIndexName makes from the table and index names, not
    // by the given name itself.
    Value sqlName = scalar("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                           "AND name = ? COLLATE NOCASE",
                           {Value(name), Value(sqliteIndexName(name, index))});
    if (sqlName.isNull())
        return std::nullopt;
    std::vector<std::string> fields;
    try {
        SQLite::Statement st(*conn_, "PRAGMA index_info(" + quoteIdentifier(sqlName.asText()) + ")");
        // Column 2 of index_info is the name of the indexed column, in index order.
        while (st.executeStep())
            fields.push_back(st.getColumn(2).getString());
    } catch (const SQLite::Exception& e) {
        fail(e);
    }
    return fields;
}

std::vector<std::string> Database::integrityCheck()
{
    std::vector<std::string> problems;
    // A sound database answers with the single line ok, which gives an empty list.
    for (const Row& r : query("PRAGMA integrity_check")) {
        std::string line = r.at(0).textOr();
        if (line != "ok")
            problems.push_back(line);
    }
    return problems;
}

// --- Cursor -----------------------------------------------------------------

namespace {

// A type in types for a column's name wins over the column's declared type; every Row the cursor
// makes shares this one list.
std::shared_ptr<const RowColumns> resultColumns(SQLite::Statement& st, const ColumnTypes& types)
{
    auto cols = std::make_shared<RowColumns>();
    for (int i = 0; i < st.getColumnCount(); ++i) {
        cols->names.emplace_back(st.getColumnName(i));
        auto hint = types.find(cols->names.back());
        cols->types.push_back(hint != types.end() ? hint->second : columnDeclaredType(st, i).type);
    }
    return cols;
}

Row currentRow(SQLite::Statement& st, const std::shared_ptr<const RowColumns>& columns)
{
    std::vector<Value> values;
    values.reserve(columns->names.size());
    for (std::size_t i = 0; i < columns->names.size(); ++i)
        values.push_back(readColumn(st, static_cast<int>(i), columns->types[i]));
    return Row(columns, std::move(values));
}

}  // namespace

Cursor::Cursor(Database& db, std::string_view sql, const Params& params, const ColumnTypes& types) : db_(db)
{
    try {
        // Prepared and bound but not stepped: the first row comes with the first next or step.
        st_ = std::make_unique<SQLite::Statement>(db.connection(), std::string(sql));
        bindAll(*st_, params);
        columns_ = resultColumns(*st_, types);
    } catch (const SQLite::Exception& e) {
        db_.fail(e, sql);
    }
}

Cursor::~Cursor() = default;

std::size_t Cursor::column(std::string_view name) const
{
    return columns_->position(name);
}

bool Cursor::next()
{
    try {
        // Returns false at the end of the result; row_ then keeps the last row read.
        if (!st_->executeStep())
            return false;
        row_ = currentRow(*st_, columns_);
        return true;
    } catch (const SQLite::Exception& e) {
        db_.fail(e, st_->getQuery());
    }
}

// Advances without building a Row, for reading the current row through isNull, int64, real, text
// and at.
bool Cursor::step()
{
    try {
        return st_->executeStep();
    } catch (const SQLite::Exception& e) {
        db_.fail(e, st_->getQuery());
    }
}

bool Cursor::isNull(std::size_t i) const
{
    return st_->isColumnNull(static_cast<int>(i));
}

std::int64_t Cursor::int64(std::size_t i) const
{
    return st_->getColumn(static_cast<int>(i)).getInt64();
}

double Cursor::real(std::size_t i) const
{
    return st_->getColumn(static_cast<int>(i)).getDouble();
}

std::string_view Cursor::text(std::size_t i) const
{
    const SQLite::Column c = st_->getColumn(static_cast<int>(i));
    // A null column reads as an empty view; the view points into SQLite's memory and holds only
    // until the statement steps again.
    const char* text = c.getText("");
    return {text, static_cast<std::size_t>(c.getBytes())};
}

Value Cursor::at(std::size_t i) const
{
    return readColumn(*st_, static_cast<int>(i), columns_->types[i]);
}

// --- Statement --------------------------------------------------------------

Statement::Statement(Database& db, std::string_view sql, const ColumnTypes& types) : db_(db)
{
    try {
        st_ = std::make_unique<SQLite::Statement>(db.connection(), std::string(sql));
        columns_ = resultColumns(*st_, types);
    } catch (const SQLite::Exception& e) {
        db_.fail(e, sql);
    }
}

Statement::~Statement() = default;

// Bindings are cleared so that a run given fewer parameters does not reuse the previous run's
// values.
void Statement::start(const Params& params)
{
    st_->reset();
    st_->clearBindings();
    bindAll(*st_, params);
}

int Statement::exec(const Params& params)
{
    try {
        start(params);
        const int changed = st_->exec();
        // Reset right after running so the statement does not stay active between calls; tryReset
        // in the catch does the same without throwing.
        st_->reset();
        return changed;
    } catch (const SQLite::Exception& e) {
        st_->tryReset();
        db_.fail(e, st_->getQuery());
    }
}

int Statement::execArgs(std::span<const BindArg> args)
{
    try {
        st_->reset();
        int i = 1;
        // Parameters are numbered from 1 in the order of args; each BindArg is checked for a
        // Value, then a text, then a number.
        for (const BindArg& a : args) {
            // Texts live until the bindings are cleared below: not copied.
            if (a.value_ && a.value_->isText())
                st_->bindNoCopy(i, a.value_->asText());
            else if (a.value_)
                bindValue(*st_, i, *a.value_);
            else if (a.text_)
                st_->bindNoCopy(i, *a.text_);
            else
                st_->bind(i, a.number_);
            ++i;
        }
        const int changed = st_->exec();
        st_->reset();
        // Once this returns, SQLite keeps no pointer into the caller's texts.
        st_->clearBindings();
        return changed;
    } catch (const SQLite::Exception& e) {
        st_->tryReset();
        st_->clearBindings();
        db_.fail(e, st_->getQuery());
    }
}

std::optional<Row> Statement::first(const Params& params)
{
    try {
        start(params);
        std::optional<Row> row;
        if (st_->executeStep())
            row = currentRow(*st_, columns_);
        st_->reset();
        return row;
    } catch (const SQLite::Exception& e) {
        st_->tryReset();
        db_.fail(e, st_->getQuery());
    }
}

// --- BatchInsert ------------------------------------------------------------

BatchInsert::BatchInsert(Database& db, std::string head, std::size_t columns)
    : db_(db), head_(std::move(head)), columns_(columns), tx_(db, Transaction::Lock::None)
{
    // tx_ begins at construction with no write lock, so every batch of the insert runs inside one
    // transaction or savepoint.
    pending_.reserve(kRowsPerStatement * columns_);
}

// With head INSERT INTO t VALUES, 2 columns and 3 rows, the result is INSERT INTO t VALUES
// (?,?),(?,?),(?,?).
std::string BatchInsert::statementFor(std::size_t rows) const
{
    std::string row = "(?";
    for (std::size_t c = 1; c < columns_; ++c)
        row += ",?";
    row += ")";
    std::string sql = head_;
    for (std::size_t i = 0; i < rows; ++i)
        sql += (i == 0 ? "" : ",") + row;
    return sql;
}

void BatchInsert::add(std::initializer_list<BindArg> row)
{
    if (row.size() != columns_)
        throw std::logic_error("a row of " + std::to_string(row.size()) + " values for " + std::to_string(columns_) +
                               " columns");
    pending_.insert(pending_.end(), row.begin(), row.end());
    // Rows wait until kRowsPerStatement of them are pending; the full-size statement is prepared
    // on the first full batch and reused for every later one.
    if (pending_.size() < kRowsPerStatement * columns_)
        return;
    if (!full_)
        full_ = std::make_unique<Statement>(db_, statementFor(kRowsPerStatement));
    full_->execArgs(pending_);
    pending_.clear();
}

void BatchInsert::finish()
{
    if (!pending_.empty()) {
        // The remainder, fewer rows than a full batch, gets a statement of its own size.
        Statement rest(db_, statementFor(pending_.size() / columns_));
        rest.execArgs(pending_);
        pending_.clear();
    }
    // Without finish, the pending rows are never written and the Transaction destructor rolls back
    // everything the batches wrote.
    tx_.commit();
}

// --- Transaction ------------------------------------------------------------

namespace {
std::string savepointName(int level)
{
    return "tx" + std::to_string(level);
}
}  // namespace

// level_ is the depth before this transaction. The outermost is 0 and begins a real transaction,
// IMMEDIATE when a write lock is asked for; the one inside it is 1 and opens SAVEPOINT tx1.
Transaction::Transaction(Database& db, Lock lock) : db_(db), level_(db.txDepth_)
{
    const char* begin = lock == Lock::Write ? "BEGIN IMMEDIATE" : "BEGIN";
    db_.exec(level_ == 0 ? std::string(begin) : "SAVEPOINT " + savepointName(level_));
    ++db_.txDepth_;
}

void Transaction::commit()
{
    if (done_)
        return;
    // Only the innermost open transaction may commit: at depth 2, the level-0 transaction sees 2
    // instead of 1 and throws.
    if (db_.txDepth_ != level_ + 1)
        throw Error(err::InvalidProcedureCall, "A transaction was committed while one begun after it was open.");
    db_.exec(level_ == 0 ? std::string("COMMIT") : "RELEASE " + savepointName(level_));
    done_ = true;
    --db_.txDepth_;
}

// Rolls back when not committed, ignoring errors, since a destructor cannot throw them.
Transaction::~Transaction()
{
    if (done_)
        return;
    --db_.txDepth_;
    sqlite3* h = db_.conn_->getHandle();
    if (sqlite3_get_autocommit(h))
        return;  // the engine has already rolled the whole transaction back
    if (level_ == 0) {
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        // Rolling back to a savepoint leaves it open, so it is also released, which leaves the
        // outer transaction as it was.
        std::string sql = "ROLLBACK TO " + savepointName(level_) + "; RELEASE " + savepointName(level_);
        sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
    }
}

}  // namespace platform
