#pragma once
// Reports in place of report files: a screen fills a ReportRequest naming the
// report file by its historic name ("pricupci.rpt"), with the selection as
// conditions, the sort fields, named formulas and an optional query of its
// own. The catalogue maps each report file name to our own definition
// (title, query, columns, groups, totals); subsystems register theirs at
// start-up. reportRows() gives the rows a request holds and reportBands()
// the lines a renderer draws (ui/report_renderer draws them to a preview,
// the printer or a PDF file), so that tests check both without a window.

#include "platform/display_format.h"
#include "platform/criteria.h"
#include "platform/database.h"
#include "platform/value.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A database field as a selection or a sort names it: {Inventory.Sequence}.
// Names are checked to be plain identifiers; they come from schema/, never
// from what a user typed.
struct ReportField {
    std::string table;
    std::string field;

    // "{inventory.sequence}" or "inventory.sequence"; Error(5) otherwise.
    static ReportField parse(std::string_view text);
    // "inventory.sequence" as the SQL names it; Error(5) for a name that is
    // not an identifier.
    std::string sql() const;
    // Names compare without regard to case.
    friend bool operator==(const ReportField& a, const ReportField& b);
};

// One condition of the record selection; the conditions of a request must
// all hold. The value is converted to the field's type and bound, never
// written into the SQL text.
struct ReportCondition {
    ReportField field;
    CompareOp op = CompareOp::Eq;
    Value value;

    friend bool operator==(const ReportCondition& a, const ReportCondition& b);
};

struct ReportSort {
    ReportField field;
    bool descending = false;

    // "+{inventory.sequence}" ascending, "-{...}" descending; an empty text
    // (an empty sort field) gives nothing.
    static std::optional<ReportSort> parse(std::string_view text);
    friend bool operator==(const ReportSort& a, const ReportSort& b) = default;
};

// The SELECT a report reads, kept in parts so that the selection and the
// sort are added as bound conditions and an order. The texts come from code
// (table and field names from schema/); values go into params.
struct ReportQuery {
    bool distinct = false;
    std::string select;               // "Inventory.Item_Number, Inventory.Description"
    std::string from;                 // tables and joins
    std::string where;                // a fixed condition with ? placeholders, or empty
    std::vector<Value> params;        // the values of where's placeholders
    std::vector<ReportSort> orderBy;  // the order when the request names none
};

enum class ReportDestination { Preview, Printer, PdfFile };

struct ReportRequest {
    // The report file, by name ("pricupci.rpt"); a folder in front of the
    // name and the case of its letters are ignored.
    std::string reportFile;
    std::vector<ReportCondition> selection;
    // Replace the definition's own order when any is given.
    std::vector<ReportSort> sortFields;
    // Named formulas: the definition decides what each one does (a line of
    // the page header, a switch of its rows).
    std::map<std::string, Value, NameLess> formulas;
    // Replaces the definition's query (its columns must carry the fields the
    // definition's columns name).
    std::optional<ReportQuery> query;
    ReportDestination destination = ReportDestination::Preview;
    std::filesystem::path pdfFile;  // with ReportDestination::PdfFile
    int copies = 1;
    std::string windowTitle = "Preview Report";

    // Sort field `index` from its formula text; an empty text clears it and
    // the sort fields after it.
    void setSortField(std::size_t index, std::string_view text);
    // A named formula from its formula text: "showDismissed=1",
    // "selectionText='Sort Range: 0 to 9'" (quotes doubled inside).
    void setFormula(std::string_view text);
    // The named formula's value, or empty. Names are compared without
    // regard to case.
    Value formula(std::string_view name) const;
    // The file name alone, in lower case: the catalogue key.
    std::string reportName() const;
};

struct ReportColumn {
    std::string caption;
    std::string field;     // the query's result column
    double width = 10;     // in characters of the report font
    DisplayFormat format = DisplayFormat::Text;
    // A column of the rows joined to one record (an item's components): it
    // prints on every row, the record's own columns on its first row only
    // (see ReportDefinition::recordKey).
    bool joined = false;
    bool alignRight() const { return alignsRight(format); }
};

// Rows are grouped by a field: a header line when its value changes and a
// footer with the totals of the group. Groups sort before the sort fields.
struct ReportGroup {
    ReportField sortField;   // how the query orders the groups
    std::string field;       // the result column whose value makes the group
    std::string caption;     // header text before the value: "Item Class: "
    DisplayFormat format = DisplayFormat::Text;
};

enum class TotalKind { Sum, Count };

// A total at the foot of every group and of the report, under its column.
struct ReportTotal {
    std::string column;  // a ReportColumn's field
    TotalKind kind = TotalKind::Sum;
};

enum class ReportDataSource { Main, Staging };

// A label report prints each row as a label of a few lines, in place of
// columns, on a sheet of labels across and down the page. A part is printed
// with the text before it only when its value and something before it on
// the line are not empty ("City", ", " "ST", "  " "Zip"); an empty line is
// left out, so the lines below move up.
struct LabelPart {
    std::string field;   // the query's result column
    std::string before;  // text between it and the part before
};
struct LabelLine {
    std::vector<LabelPart> parts;
};
// The sheet, in inches from the page's top left corner (a letter page of
// thirty labels, 2 5/8 by 1 inch, three across).
struct LabelSheet {
    std::vector<LabelLine> lines;
    int across = 3;
    int down = 10;
    double left = 0.1875;
    double top = 0.5;
    double width = 2.625;
    double height = 1.0;
    double gap = 0.125;  // between labels across

    // The top left corner of the label at `index` on its page, in inches.
    std::pair<double, double> corner(std::size_t index) const;
    std::size_t perPage() const { return static_cast<std::size_t>(across * down); }
};

struct ReportDefinition {
    std::string file;    // "pricupci.rpt"
    std::string title;   // first line of the page header
    ReportQuery query;
    std::vector<ReportColumn> columns;
    std::vector<ReportGroup> groups;
    std::vector<ReportTotal> totals;
    std::string totalCaption = "Report Total";
    // When the query joins several rows to one record (a sales line to its
    // item's components), the result column that tells the records apart;
    // the query orders a record's rows together. A row of the same record as
    // the row before it prints only its joined columns (no line at all when
    // no column is joined) and adds nothing to the totals, so each record
    // counts once. Empty: every row is a record.
    std::string recordKey;
    // The named formula whose text is printed under the title
    // ("selectionText"), or empty.
    std::string subtitleFormula;
    bool landscape = false;
    // The database the query reads: the main one or the staging one.
    ReportDataSource source = ReportDataSource::Main;
    // Lets a named formula change the query (an extra condition, another
    // order) before the request's selection is added.
    std::function<void(const ReportRequest&, ReportQuery&)> adapt;
    // Set for a label report: its rows print as labels (columns, groups and
    // totals are not used).
    std::optional<LabelSheet> labels;
};

// The report definitions by file name. Each subsystem registers its own
// (items: registerItemReports(catalogue), ...) when the program starts.
class ReportCatalogue {
public:
    static ReportCatalogue& instance();

    // Adds or replaces the definition of its file name.
    void add(ReportDefinition definition);
    bool has(std::string_view reportFile) const;
    // Error 53 "Report file not found: <name>" when none is registered.
    const ReportDefinition& get(std::string_view reportFile) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, ReportDefinition> definitions_;
};

// The SQL a request runs and the values bound to it. With the database, the
// selection's values take the types of their fields.
struct ReportSql {
    std::string text;
    std::vector<Value> params;
};
ReportSql reportSql(const ReportDefinition& definition, const ReportRequest& request, Database* db = nullptr);

// The rows a request holds, with the query's result columns.
struct ReportData {
    std::vector<std::string> fields;
    std::vector<std::vector<Value>> rows;

    // Error 3265 for a field the query does not return.
    std::size_t fieldIndex(std::string_view field) const;
    const Value& value(std::size_t row, std::string_view field) const;
};
ReportData reportRows(const ReportDefinition& definition, const ReportRequest& request, Database& db);
// Looks the definition up in the catalogue.
ReportData reportRows(const ReportRequest& request, Database& db,
                      const ReportCatalogue& catalogue = ReportCatalogue::instance());

// The printed lines of a report before they are put on pages: group
// headers, detail rows, group footers and the report total, each with its
// cells formatted for the definition's columns.
struct ReportBand {
    enum class Kind { GroupHeader, Detail, GroupFooter, ReportFooter };
    Kind kind = Kind::Detail;
    int level = 0;                   // group level of headers and footers
    std::string text;                // header caption and value; footer caption
    std::vector<std::string> cells;  // one per column (empty cells where none)
};
std::vector<ReportBand> reportBands(const ReportDefinition& definition, const ReportData& data);

// The same made as the rows come: each band is handed on as soon as it is
// complete, so a report of any length is drawn without holding its rows or
// its lines.
class ReportBandWriter {
public:
    using Sink = std::function<void(ReportBand&&)>;
    // `fields`: the query's result columns; error 3265 when a column, group
    // or total of the definition is not among them.
    ReportBandWriter(const ReportDefinition& definition, const std::vector<std::string>& fields, Sink sink);
    ~ReportBandWriter();
    ReportBandWriter(const ReportBandWriter&) = delete;
    ReportBandWriter& operator=(const ReportBandWriter&) = delete;

    // The headers of the groups it opens, its detail line and the footers
    // of the groups it closes.
    void add(const std::vector<Value>& row);
    // The footers of the open groups and the report's footer.
    void finish();

private:
    class Totals;
    void closeGroups(std::size_t from);

    const ReportDefinition& definition_;
    Sink sink_;
    std::vector<std::size_t> columnIndex_;
    std::vector<std::size_t> groupIndex_;
    std::optional<std::size_t> recordIndex_;
    bool hasJoinedColumns_ = false;
    std::vector<Totals> groupTotals_;
    std::unique_ptr<Totals> reportTotals_;
    std::vector<std::string> groupText_;
    std::vector<Value> previousGroups_;  // the group values of the row before
    Value previousRecord_;
    bool anyRow_ = false;
};

// Reads a request's rows and makes its bands as they come (ReportBandWriter);
// returns the number of rows read.
std::size_t streamReportBands(const ReportDefinition& definition, const ReportRequest& request, Database& db,
                              const ReportBandWriter::Sink& sink);

// Bands kept in an anonymous temporary file as they are made and read back
// in turn, as often as needed: a report is read from its database once and
// quickly (other workstations' writes never wait for the drawing), and
// drawn holding one page at a time. The file goes when the spool does.
class BandSpool {
public:
    // Error 75 when no temporary file can be made.
    BandSpool();
    ~BandSpool();
    BandSpool(const BandSpool&) = delete;
    BandSpool& operator=(const BandSpool&) = delete;

    // Error 75 when the file cannot be written (a full disk).
    void add(const ReportBand& band);
    // Back to the first band; add() is done with.
    void rewind();
    // The next band into `band`; false after the last.
    bool next(ReportBand& band);

private:
    std::FILE* file_ = nullptr;
};

// Puts bands on pages as they come, each page holding the bands whose
// heights fit between `top` and `bottom`; a group header never ends a page
// alone (it moves on with the band after it). Every page is handed on as it
// is full, the last one by finish() (one, empty, when there were no bands).
class ReportPager {
public:
    using Height = std::function<double(const ReportBand&)>;
    using PageSink = std::function<void(std::vector<ReportBand>&&)>;
    ReportPager(Height height, double top, double bottom, PageSink sink);
    void add(ReportBand&& band);
    void finish();

private:
    void place(ReportBand&& band, const ReportBand* next);

    Height height_;
    double top_;
    double bottom_;
    PageSink sink_;
    double y_;
    std::vector<ReportBand> page_;
    std::optional<ReportBand> header_;  // waits for the band after it
};

// The lines of each row's label, empty lines left out.
std::vector<std::vector<std::string>> labelTexts(const LabelSheet& sheet, const ReportData& data);

// The page header's texts: title, then the subtitle formula's text.
std::vector<std::string> reportHeaderLines(const ReportDefinition& definition, const ReportRequest& request);

}  // namespace platform
