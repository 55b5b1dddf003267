#pragma once
// One database file of the system, in place of a Jet database opened
// through DAO: statements with bound values, typed rows, transactions and
// the integrity check (whole files built or compacted: database_files.h).
//
// Every value goes into SQL as a bound parameter (Params), never as text of
// the statement. A parameter is bound as it is stored: Currency as its count
// of ten-thousandths, a date as 'YYYY-MM-DD[ HH:MM:SS]', yes/no as 1/0. So a
// value meant for a currency column must be a Currency, not a Long or a
// Double (the column's type check refuses a Double with error 3421); the
// writes of table_writes.h and record sets convert by the field for you.
//
// Rows come back typed by the columns' declared types (see db_types.h): a
// currency column as Currency, a date column as a date, a yes/no column as
// Value::boolean. Computed columns (SUM(Price), COALESCE(Price, 0), MAX of a
// date) have no declared type: they take their type from a ColumnTypes hint,
// else from what SQLite holds (integer -> Long, real -> Double, text), so a
// currency sum read without its hint is a count of ten-thousandths.

#include "platform/db_types.h"
#include "platform/value.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
class Exception;
class Statement;
}  // namespace SQLite

namespace platform {

using Params = std::vector<Value>;

class UseLock;
namespace enginefiles {
class OpenDatabases;
}

// The column names (and types) of a result, shared by its rows.
struct RowColumns {
    std::vector<std::string> names;
    std::vector<FieldType> types;
    // Position of a column by name, ignoring case; -1 when there is none.
    int indexOf(std::string_view name) const;
    // The same for a column the query is known to have: std::logic_error
    // when it has none (a mistake in the query, not in the data).
    std::size_t position(std::string_view name) const;
};

// One row of a query result: values by column name (case ignored) or position.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const RowColumns> columns, std::vector<Value> values);

    // Error 3265 when the row has no such column.
    const Value& operator[](std::string_view name) const;
    const Value& at(std::size_t i) const { return values_.at(i); }
    const Value* find(std::string_view name) const;
    std::size_t size() const { return values_.size(); }
    const std::vector<std::string>& names() const;
    const std::vector<Value>& values() const { return values_; }
    // Its columns; none for a Row made empty.
    const RowColumns& columns() const;

private:
    std::shared_ptr<const RowColumns> columns_;
    std::vector<Value> values_;
};

class Database {
public:
    enum class Mode {
        ReadWrite,  // the file must exist (error 3024 otherwise)
        // Reads only; still able to roll back a change that a stopped
        // program left half-written (a hot journal), unless the file
        // cannot be written at all.
        ReadOnly,
    };

    // Opens with a busy timeout of 30 s, the rollback journal (journal_mode
    // DELETE, which works on shared network folders where WAL does not) and
    // foreign keys off. While open, the database counts as in use: its
    // compaction is refused with error 3356 (see compactDatabase). A user
    // who can write the database's folder but cannot take its use lock is
    // refused with the lock file's name and the system's reason (70 for
    // permission denied); one who cannot write the folder reads without it.
    // What the engine may not take at the database's name or at the names
    // of the files it keeps beside it (a FIFO, a link, a hard link) is
    // refused with error 75 naming it and what stands there, at the open
    // and at any later statement that meets it; a journal of another
    // user's stopped run that this user may not remove is error 3043
    // naming its owner. A stopped run's journal with a second name (the
    // folder copied with hard links) is made a file of its own and rolled
    // back; where that cannot be done, or this user may not write the
    // journal, error 75 names it and, where it holds a rollback, who must
    // open the database to roll it back, never advising its removal.
    explicit Database(const std::filesystem::path& file, Mode mode = Mode::ReadWrite);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool readOnly() const { return mode_ == Mode::ReadOnly; }

    // One statement; returns the number of rows it changed.
    int exec(std::string_view sql, const Params& params = {});
    // Several statements without parameters (schema/ creates tables with it).
    void execScript(std::string_view sql);

    std::vector<Row> query(std::string_view sql, const Params& params = {}, const ColumnTypes& types = {});
    std::optional<Row> queryFirst(std::string_view sql, const Params& params = {}, const ColumnTypes& types = {});
    // The first column of the first row; Null when there is no row.
    Value scalar(std::string_view sql, const Params& params = {}, FieldType type = FieldType::Natural);

    std::int64_t lastInsertRowid() const;
    int changes() const;  // rows changed by the last statement

    // What the file says about its tables (names compared without case).
    bool hasTable(std::string_view table);
    // Error 3078 when there is no such table.
    std::vector<ColumnInfo> columns(std::string_view table);
    std::optional<ColumnInfo> column(std::string_view table, std::string_view field);
    // The fields of a table's index by its Jet name; nullopt when there is none.
    std::optional<std::vector<std::string>> indexFields(std::string_view table, std::string_view index);
    // The canonical spelling of a table's name; error 3078 when there is none.
    std::string tableName(std::string_view table);

    bool inTransaction() const { return txDepth_ > 0; }

    // Opens another database file of the system (it must exist) on this
    // connection under the schema `name` (letters and underscores), so that
    // one transaction covers both: its write lock takes both files, and its
    // commit keeps both changes or neither, also when the program stops
    // half-way. Not inside a transaction. The file's own use lock is the
    // caller's: keep a Database of it open meanwhile.
    void attach(const std::filesystem::path& file, std::string_view name);

    // PRAGMA integrity_check: the problems found, empty when the file is sound.
    std::vector<std::string> integrityCheck();

private:
    friend class Transaction;
    friend class Cursor;
    friend class Statement;
    friend class RecordSet;
    friend class RowInserter;
    friend void compactDatabase(const std::filesystem::path&, const std::filesystem::path&);

    struct Unlocked {};
    Database(const std::filesystem::path& file, Mode mode, Unlocked);
    void openConnection();

    SQLite::Database& connection() { return *conn_; }
    // The engine's failure as the error the handlers expect; `sql`, the
    // failed statement where there is one, tells which table lacks a
    // column that the engine names alone.
    [[noreturn]] void fail(const SQLite::Exception& e, std::string_view sql = {}) const;

    std::filesystem::path path_;
    Mode mode_;
    std::unique_ptr<UseLock> useLock_;
    // The databases this connection has open (its own, those attached),
    // known to the engine's open of files until the connection has closed.
    std::unique_ptr<enginefiles::OpenDatabases> files_;
    std::unique_ptr<SQLite::Database> conn_;
    int txDepth_ = 0;
};

// A forward-only walk over a query's rows, for results too large to hold.
class Cursor {
public:
    Cursor(Database& db, std::string_view sql, const Params& params = {}, const ColumnTypes& types = {});
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool next();  // false past the last row
    const Row& row() const { return row_; }

    // Moves to the next row without making a Row of it (false past the last
    // row): a long pass reads the columns it needs with the accessors below,
    // which read the row step() moved to. row() stays as it was.
    bool step();
    bool isNull(std::size_t i) const;
    std::int64_t int64(std::size_t i) const;  // 0 for Null, as SQLite converts
    double real(std::size_t i) const;         // 0 for Null, as SQLite converts
    // The column as text; valid until the next step() or next().
    std::string_view text(std::size_t i) const;
    // The column as row() would hold it (so that a pass reads a Row and the
    // row a cursor stands on alike).
    Value at(std::size_t i) const;
    const std::shared_ptr<const RowColumns>& columns() const { return columns_; }
    // The position of one of its columns, looked up once before the rows are
    // read; std::logic_error when the query has no such column.
    std::size_t column(std::string_view name) const;

private:
    Database& db_;
    std::unique_ptr<SQLite::Statement> st_;
    std::shared_ptr<const RowColumns> columns_;
    Row row_;
};

// A value for Statement::execArgs, bound where it stands: a Value, a text
// or a number that a long run keeps outside Values.
class BindArg {
public:
    BindArg(const Value& v) : value_(&v) {}
    BindArg(const std::string& text) : text_(&text) {}
    BindArg(double number) : number_(number) {}

private:
    friend class Statement;
    const Value* value_ = nullptr;
    const std::string* text_ = nullptr;
    double number_ = 0;
};

// One statement prepared once and run many times with new values (the rows
// of a loop), so that it is parsed and planned once, not once per row.
class Statement {
public:
    Statement(Database& db, std::string_view sql, const ColumnTypes& types = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs it with `params`; returns the number of rows it changed.
    int exec(const Params& params = {});
    // The same with values bound without being copied into Params first:
    // for inserts of many rows.
    int execArgs(std::span<const BindArg> args);
    // The first row it gives with `params`; nullopt when there is none.
    std::optional<Row> first(const Params& params = {});

private:
    void start(const Params& params);

    Database& db_;
    std::unique_ptr<SQLite::Statement> st_;
    std::shared_ptr<const RowColumns> columns_;
};

// All of it or none: rolls back unless committed. The outermost transaction
// takes the write lock at once (BEGIN IMMEDIATE), so two workstations never
// interleave their writes; one opened while another is active on the same
// Database is a savepoint inside it, so routines that each run in a
// transaction can be composed. Transactions end in the reverse order of
// their start.
class Transaction {
public:
    enum class Lock {
        Write,  // takes the write lock at once (BEGIN IMMEDIATE)
        // Takes none: for a transaction that writes only the connection's
        // own temporary tables, so that other workstations go on writing.
        None,
    };
    explicit Transaction(Database& db, Lock lock = Lock::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& db_;
    int level_;
    bool done_ = false;
};

// Rows of the connection's temporary tables inserted many to a statement,
// all in one transaction that takes no write lock (Transaction::Lock::None):
// for the thousands of rows of a weekly run's work tables.
class BatchInsert {
public:
    // `head`: "INSERT INTO T (A, B) VALUES "; `columns` values a row.
    BatchInsert(Database& db, std::string head, std::size_t columns);
    // One row. Its values are bound where they stand, not copied: each must
    // live until finish().
    void add(std::initializer_list<BindArg> row);
    // Stores the rows not stored yet and commits; without it nothing stays.
    void finish();

private:
    static constexpr std::size_t kRowsPerStatement = 50;
    std::string statementFor(std::size_t rows) const;

    Database& db_;
    std::string head_;
    std::size_t columns_;
    Transaction tx_;
    std::vector<BindArg> pending_;
    std::unique_ptr<Statement> full_;  // prepared once, for every full batch
};

}  // namespace platform
