#pragma once
// Import layouts as data: how a file is framed into records and where each
// field of a record lies. One reader walks any layout; a new source is a new
// layout (and its check list, see sales_source.h), not new reading code.

#include <string>
#include <string_view>
#include <vector>

namespace importengine {

// Where a field's text comes from.
struct FieldSpec {
    enum class Kind {
        Constant,  // the text `constant` (a source without the field: "0")
        Columns,   // fixed columns `start` (1-based) for `width` characters
        CsvIndex,  // comma-separated field number `start` (from 0), empty when missing
        LastField, // the text after the last comma (the whole line without one)
        WeekDate,  // the week-ending date the user typed on the screen
        BetweenLastCommas,  // the field between the next-to-last and the last comma
        AfterFirstComma,  // everything after the first comma, further commas included
        TabIndex,  // tab-separated field number `start` (from 0), apostrophes dropped; empty when missing
    };
    Kind kind = Kind::Constant;
    int start = 0;
    int width = 0;
    std::string constant = "0";
    // A comma-separated field counts only when a comma ends it: the last
    // field of a line is then missing. A missing field is `missing`.
    bool ended = false;
    std::string missing;

    static FieldSpec make(Kind kind, int start = 0, int width = 0, std::string constant = {}, bool ended = false,
                          std::string missing = {})
    {
        FieldSpec f;
        f.kind = kind;
        f.start = start;
        f.width = width;
        f.constant = std::move(constant);
        f.ended = ended;
        f.missing = std::move(missing);
        return f;
    }
    static FieldSpec columns(int start, int width) { return make(Kind::Columns, start, width); }
    static FieldSpec csv(int index) { return make(Kind::CsvIndex, index); }
    static FieldSpec lastField() { return make(Kind::LastField); }
    static FieldSpec weekDate() { return make(Kind::WeekDate); }
    static FieldSpec fixed(std::string text) { return make(Kind::Constant, 0, 0, std::move(text)); }
    static FieldSpec csvEnded(int index) { return make(Kind::CsvIndex, index, 0, {}, true); }
    static FieldSpec betweenLastCommas(std::string missing)
    {
        return make(Kind::BetweenLastCommas, 0, 0, {}, false, std::move(missing));
    }
    static FieldSpec afterFirstComma() { return make(Kind::AfterFirstComma); }
    static FieldSpec tab(int index) { return make(Kind::TabIndex, index); }
};

// How the date field is written in the file.
enum class DateForm {
    AsWritten,  // month/day/year as the date conversion reads it
    Yyyymmdd,   // eight digits, year first
    Mmddyy,     // six digits, two-digit year
    UpToBlank,  // as written, up to its first blank (a time of day after it dropped)
};

// How lines make records.
struct Framing {
    bool twoLineRecords = false;  // the second line of every record is read and not used
    std::string commentPrefix;    // lines beginning with it are no records (empty: none)
    // Lines count only when their first `numericLead` characters, blanks
    // around them dropped, read as a number (0: every line counts).
    int numericLead = 0;
    bool skipEmptyLines = false;  // an empty line is no record
    // Nor is one whose every comma-separated field is blank: blanks only (an
    // exporter's blank last line), or commas and blanks (",,,,,": a
    // spreadsheet's empty row).
    bool skipBlankLines = false;
    bool commentCaseless = false;  // the comment prefix matches in any case of its letters
    // Lines at the top that are no records, whatever they hold; a file with
    // fewer lines than that ends the run (error 62).
    int headerLines = 0;
    // Set: only lines beginning with one of these (case counts) are records.
    std::vector<std::string> recordPrefixes;
};

// The fields of a sales line and where they lie.
struct SalesLayout {
    std::string name;
    Framing framing;
    FieldSpec customer, promotion, item, quantity, date, invoice, price;
    // Texts that only name the line in warnings and the status line.
    FieldSpec label = FieldSpec::fixed({}), description = FieldSpec::fixed({});
    DateForm dateForm = DateForm::AsWritten;
    bool trimFields = false;  // leading and trailing blanks of every field dropped
};

// The texts of one record's fields, cut but not converted.
struct SalesFields {
    std::string customer, promotion, item, quantity, date, invoice, price;
    std::string label, description;
    int lineNumber = 0;  // in the file, from 1
    bool customerRow = false;  // a sheet row that names the customer of the rows below it
};

// The record lines of a file's lines under the framing, in order; their
// line numbers (from 1) in `numbers` when given.
std::vector<std::string> recordLines(const std::vector<std::string>& lines, const Framing& framing,
                                     std::vector<int>* numbers = nullptr);

class RecordText;

// A field's text from a record line, split once for all of its fields.
std::string cutField(const RecordText& record, const FieldSpec& field, std::string_view weekDate);
// The comma-separated fields of a line, no quoting, nothing trimmed.
std::vector<std::string_view> splitCommas(std::string_view line);
// Does the text begin with the prefix, letter case aside.
bool startsCaseless(std::string_view text, std::string_view prefix);

// The tab-separated fields of a line, nothing trimmed, no quoting.
struct TabSplit {
    // Every apostrophe dropped wherever it stands, as the tab-separated sales
    // exports of the import screen are read.
    bool dropApostrophes = false;
    // Exactly this many fields: a missing one empty, the text past the last
    // one dropped (the full-update files); 0: as many as the line holds.
    std::size_t fields = 0;
};
std::vector<std::string> splitTabs(std::string_view line, TabSplit how = {});

// Every field of a sales line; the date rebuilt as month/day/year text.
SalesFields cutSalesLine(std::string_view line, const SalesLayout& layout, std::string_view weekDate);

}  // namespace importengine
