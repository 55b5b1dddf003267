#pragma once
// Fixed-width records of the manufacturer files as data: a layout lists its
// fields with column, width and format, and one routine turns a record's
// values into the line. Every programme's writer describes its records this
// way and writes them through RecordFileWriter.
//
// A text longer than its column is cut to it, its control characters (a line
// break in an imported name) first made blanks; a number, amount, date or
// key that does not fit its column stops the run with RecordFieldError,
// which names the record, the field and the value: a file with shifted or
// cut numbers is worse than none. A record is checked whole: one that does
// not come out at its layout's width is refused the same way.

#include "platform/error.h"
#include "platform/files.h"
#include "platform/value.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mfrfiles {

enum class FieldFormat {
    Fixed,       // the layout's own text (record type, fixed blanks or zeros)
    Text,        // trimmed, blanks to the right (PadRight); a longer text is cut
    AsIs,        // the text untrimmed, blanks to the right; cut when longer
    Code,        // a key stored as text (12-digit SKU, 4-digit sticks): as stored,
                 // blanks to the right; a longer one is refused
    Number,      // whole number zero-filled on the left (ZeroPad)
    Amount,      // two decimals with a point: Round2, hundredths, ZeroPad, InsertDecimalPoint
    Hundredths,  // two implied decimals without a point: Round2, hundredths, ZeroPad
    Upc10,       // UPC of 10 digits: zero-filled; longer ones lose the check digit
                 // and keep the right-most 10 digits of the rest
    DateYmd8,    // yyyymmdd
    DateYmd6,    // yymmdd
    YesNoFlag,   // "Y" when the value is exactly "Y", else "N"
};

struct FieldSpec {
    std::string_view name;
    int column;  // first column, counted from 1
    int width;
    FieldFormat format;
    std::string_view fixed{};  // the text of a Fixed field
};

struct RecordLayout {
    std::string_view name;  // the record type, as messages name it ("UIR")
    int length;             // characters without the line ending
    std::vector<FieldSpec> fields;
};

// std::logic_error unless the fields follow each other without gap or
// overlap from column 1 to the record's length, and every Fixed text has its
// field's width.
void checkLayout(const RecordLayout& layout);

// A row that its file cannot hold: the writers gather these (RowProblems)
// and name every such row in one message.
class RowError : public platform::Error {
public:
    using platform::Error::Error;
};

// A value that its column cannot hold: Error(Overflow) whose description
// names the record, the field and the value; Error(TypeMismatch) for a text
// in a number's column.
class RecordFieldError : public RowError {
public:
    enum class Reason { TooWide, NotANumber };
    RecordFieldError(std::string record, std::string field, std::string value, int width,
                     Reason reason = Reason::TooWide);
    const std::string& record() const { return record_; }
    const std::string& field() const { return field_; }
    const std::string& value() const { return value_; }

private:
    std::string record_;
    std::string field_;
    std::string value_;
};

// The values of one record by field name. Fixed fields need none.
class RecordValues {
public:
    RecordValues& set(std::string_view field, platform::Value value);
    // std::logic_error when the field was never set (a writer's mistake).
    const platform::Value& get(std::string_view field) const;
    void clear() { values_.clear(); }

private:
    std::vector<std::pair<std::string, platform::Value>> values_;
};

// One field as the file holds it (UTF-8 text of exactly `width` file bytes).
std::string formatField(const FieldSpec& field, const platform::Value& value, std::string_view record = {});
// The record's line, without its ending.
std::string formatRecord(const RecordLayout& layout, const RecordValues& values);

// A manufacturer file written record by record: Windows-1252, CR LF after
// every line, under a temporary name until commit(); a run that fails before
// commit() leaves no file behind (and an earlier file of that name as it was).
class RecordFileWriter {
public:
    // Error 71 when the folder is missing or cannot be written.
    explicit RecordFileWriter(std::filesystem::path target) : file_(std::move(target)) {}

    void write(const RecordLayout& layout, const RecordValues& values);
    // A record formatted beforehand (formatRecord).
    void writeLine(std::string_view record) { file_.writeLine(record); }
    void commit() { file_.commit(); }
    platform::AtomicFile& file() { return file_.file(); }

    const std::filesystem::path& target() const { return file_.target(); }
    std::size_t recordsWritten() const { return file_.linesWritten(); }

private:
    platform::TextFileWriter file_;
};

}  // namespace mfrfiles
