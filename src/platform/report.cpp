/*
 * Turns a screen's report request into SQL for a registered definition, runs it, and shapes the
 * rows into printed bands. A request's sort fields and named formulas are parsed from formula
 * text; the catalogue finds the definition by the lower-cased file name, and reportSql builds one
 * SELECT whose selection values are bound as parameters and whose order puts the group fields
 * first. reportRows holds all rows, while streamReportBands feeds each row straight to a
 * ReportBandWriter, which compares it with the row before to open and close groups and keeps
 * running totals per level. Bands can be spooled to a temporary file, read back and cut into pages
 * by ReportPager; the label helpers place and compose label text.
 */
#include "platform/report.h"

#include "platform/error.h"
#include "platform/text_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Strips ASCII spaces from both ends and returns a view into the same characters, so it is valid
// only while the source text lives.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Letters, digits and underscores, not starting with a digit: "Item_Number" passes, "2x", "a.b"
// and "" fail. Only such names reach the SQL text that sql() builds.
bool isIdentifier(std::string_view s)
{
    if (s.empty() || isAsciiDigit(s.front()))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return isAsciiLetterOrDigit(c) || c == '_'; });
}

[[noreturn]] void badArgument(std::string what)
{
    throw Error(err::InvalidProcedureCall, std::move(what));
}

// Linear search compared with sameName (without regard to case); with duplicate names the first
// one wins.
std::size_t fieldPosition(const std::vector<std::string>& fields, std::string_view field)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (sameName(fields[i], field))
            return i;
    throw Error(err::ItemNotFound, "Item not found in this collection: " + std::string(field));
}

}  // namespace

// ---- Fields, conditions, sorts ----------------------------------------------

ReportField ReportField::parse(std::string_view text)
{
    std::string_view t = trim(text);
    // The braces are optional and their inside is trimmed again, so "{ Inventory.Sequence }"
    // parses like "Inventory.Sequence".
    if (t.size() >= 2 && t.front() == '{' && t.back() == '}')
        t = trim(t.substr(1, t.size() - 2));
    // Splits at the first dot: "a.b.c" gives the field "b.c", which isIdentifier then rejects.
    auto dot = t.find('.');
    if (dot == std::string_view::npos)
        badArgument("Not a report field: " + std::string(text));
    ReportField f{std::string(trim(t.substr(0, dot))), std::string(trim(t.substr(dot + 1)))};
    if (!isIdentifier(f.table) || !isIdentifier(f.field))
        badArgument("Not a report field: " + std::string(text));
    return f;
}

std::string ReportField::sql() const
{
    // Checked again here because table and field are public and can be set without parse.
    if (!isIdentifier(table) || !isIdentifier(field))
        badArgument("Not a report field: " + table + "." + field);
    return table + "." + field;
}

bool operator==(const ReportField& a, const ReportField& b)
{
    return sameName(a.table, b.table) && sameName(a.field, b.field);
}

bool operator==(const ReportCondition& a, const ReportCondition& b)
{
    // The kinds must match first; two Null or two Empty values are then equal without comparing
    // their values.
    if (!(a.field == b.field) || a.op != b.op || a.value.kind() != b.value.kind())
        return false;
    if (a.value.isNull() || a.value.isEmpty())
        return true;
    return a.value == b.value;
}

std::optional<ReportSort> ReportSort::parse(std::string_view text)
{
    std::string_view t = trim(text);
    if (t.empty())
        return std::nullopt;
    ReportSort s;
    // No sign means ascending; the sign is removed before the field is parsed, so "-{...}" works
    // with or without braces.
    if (t.front() == '+' || t.front() == '-') {
        s.descending = t.front() == '-';
        t.remove_prefix(1);
    }
    s.field = ReportField::parse(t);
    return s;
}

// ---- Requests -----------------------------------------------------------------

void ReportRequest::setSortField(std::size_t index, std::string_view text)
{
    auto sort = ReportSort::parse(text);
    // An empty text truncates the list at `index`, dropping that sort and all after it; an index
    // already past the end leaves the list as it is.
    if (!sort) {
        if (index < sortFields.size())
            sortFields.resize(index);
        return;
    }
    // No gaps: `index` may equal the count (append) or be below it (replace).
    if (index > sortFields.size())
        badArgument("Sort field " + std::to_string(index) + " set before the ones ahead of it");
    if (index == sortFields.size())
        sortFields.push_back(*sort);
    else
        sortFields[index] = *sort;
}

void ReportRequest::setFormula(std::string_view text)
{
    auto eq = text.find('=');
    if (eq == std::string_view::npos)
        badArgument("Not a formula: " + std::string(text));
    std::string name(trim(text.substr(0, eq)));
    if (!isIdentifier(name))
        badArgument("Not a formula: " + std::string(text));
    std::string_view body = trim(text.substr(eq + 1));
    Value value;
    // A quoted body loses its outer quotes and each doubled quote inside becomes one: "'It''s'"
    // gives It's. The characters between the outer quotes are copied one by one, skipping the
    // second of a pair.
    if (body.size() >= 2 && (body.front() == '\'' || body.front() == '"') && body.back() == body.front()) {
        char q = body.front();
        std::string s;
        for (std::size_t i = 1; i + 1 < body.size(); ++i) {
            s += body[i];
            if (body[i] == q && i + 2 < body.size() && body[i + 1] == q)
                ++i;  // a doubled quote stands for one
        }
        value = Value(std::move(s));
    } else if (body.empty()) {
        value = Value(std::string());
    } else if (auto n = numbers::parse(body)) {
        // A whole number below 9e15 in size is stored as an integer ("1" gives 1, not 1.0); other
        // numbers stay double ("1.5"). Text that is no number is stored unquoted as it stands.
        value = std::floor(*n) == *n && std::fabs(*n) < 9e15 ? Value(static_cast<long long>(*n)) : Value(*n);
    } else {
        value = Value(std::string(body));
    }
    // Erased first because emplace keeps an existing entry; with the map's case-blind ordering
    // "ShowDismissed=0" thus replaces an earlier "showDismissed=1".
    formulas.erase(name);
    formulas.emplace(name, std::move(value));
}

Value ReportRequest::formula(std::string_view name) const
{
    auto it = formulas.find(name);
    // An unknown name gives a default Value, not an error.
    return it == formulas.end() ? Value() : it->second;
}

std::string ReportRequest::reportName() const
{
    std::string_view name = reportFile;
    // Both slash kinds end a folder: "C:\Reports\PRICUPCI.RPT" gives "pricupci.rpt".
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    return lowerAscii(trim(name));
}

// ---- Catalogue -------------------------------------------------------------------

ReportCatalogue& ReportCatalogue::instance()
{
    // Created on first use and shared by every caller.
    static ReportCatalogue catalogue;
    return catalogue;
}

void ReportCatalogue::add(ReportDefinition definition)
{
    // A throwaway request is made only to reuse reportName(), so add, has and get derive the same
    // key from a file name. A second definition for the same name replaces the first.
    ReportRequest key;
    key.reportFile = definition.file;
    definitions_[key.reportName()] = std::move(definition);
}

bool ReportCatalogue::has(std::string_view reportFile) const
{
    ReportRequest key;
    key.reportFile = std::string(reportFile);
    return definitions_.count(key.reportName()) != 0;
}

const ReportDefinition& ReportCatalogue::get(std::string_view reportFile) const
{
    ReportRequest key;
    key.reportFile = std::string(reportFile);
    auto it = definitions_.find(key.reportName());
    if (it == definitions_.end())
        throw Error(err::FileNotFound, "Report file not found: " + key.reportName());
    return it->second;
}

std::vector<std::string> ReportCatalogue::names() const
{
    // Gives the file names as the definitions spell them, in the order of their lower-case keys.
    std::vector<std::string> out;
    for (const auto& [name, def] : definitions_)
        out.push_back(def.file);
    return out;
}

// ---- The query ---------------------------------------------------------------------

ReportSql reportSql(const ReportDefinition& definition, const ReportRequest& request, Database* db)
{
    // A request's own query replaces the definition's whole; adapt edits this copy, so the stored
    // definition stays the same for later requests.
    ReportQuery query = request.query ? *request.query : definition.query;
    if (definition.adapt)
        definition.adapt(request, query);
    if (trim(query.select).empty() || trim(query.from).empty())
        badArgument("Report " + definition.file + " has no query");

    ReportSql sql;
    sql.text = "SELECT ";
    if (query.distinct)
        sql.text += "DISTINCT ";
    sql.text += query.select + " FROM " + query.from;
    sql.params = query.params;

    // The fixed where is parenthesised so an OR inside it cannot bind across the ANDs added after
    // it. sql.params already holds its values, which come first in the text; sqlCondition gets the
    // same vector for each selection condition, whose condition text follows.
    std::vector<std::string> conditions;
    if (!trim(query.where).empty())
        conditions.push_back("(" + query.where + ")");
    for (const auto& c : request.selection) {
        // A value takes its field's type, as a typed formula compares it: 1.5
        // against a currency field, "1/5/2026" against a date.
        FieldType type = FieldType::Natural;
        // Without a database, or for a column it does not know, the value keeps its own type
        // (Natural).
        if (db)
            if (auto column = db->column(c.field.table, c.field.field))
                type = column->type;
        conditions.push_back(sqlCondition(c.field.sql(), Condition{c.field.field, c.op, c.value}, type, sql.params));
    }
    for (std::size_t i = 0; i < conditions.size(); ++i)
        sql.text += (i == 0 ? " WHERE " : " AND ") + conditions[i];

    // Groups come first, ascending, then the request's sorts or else the query's: a group on
    // {Inventory.Class} with "-{Inventory.Price}" gives "ORDER BY Inventory.Class, Inventory.Price
    // DESC". The band writer relies on this to see each group's rows together.
    std::vector<ReportSort> order;
    for (const auto& g : definition.groups)
        order.push_back(ReportSort{g.sortField, false});
    const auto& sorts = request.sortFields.empty() ? query.orderBy : request.sortFields;
    order.insert(order.end(), sorts.begin(), sorts.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        sql.text += (i == 0 ? " ORDER BY " : ", ") + order[i].field.sql() + (order[i].descending ? " DESC" : "");
    return sql;
}

std::size_t ReportData::fieldIndex(std::string_view field) const
{
    return fieldPosition(fields, field);
}

const Value& ReportData::value(std::size_t row, std::string_view field) const
{
    // at() throws std::out_of_range for a row past the end; an unknown field throws from
    // fieldPosition.
    return rows.at(row).at(fieldIndex(field));
}

ReportData reportRows(const ReportDefinition& definition, const ReportRequest& request, Database& db)
{
    ReportSql sql = reportSql(definition, request, &db);
    ReportData data;
    Cursor cursor(db, sql.text, sql.params);
    data.fields = cursor.columns()->names;
    while (cursor.next())
        data.rows.push_back(cursor.row().values());
    if (data.fields.empty())
        data.fields = cursor.columns()->names;
    return data;
}

ReportData reportRows(const ReportRequest& request, Database& db, const ReportCatalogue& catalogue)
{
    return reportRows(catalogue.get(request.reportFile), request, db);
}

// ---- Bands -------------------------------------------------------------------------

namespace {

// Null and Empty count as the same blank group value. When compare throws for values it cannot
// compare, their texts are compared instead.
bool sameGroupValue(const Value& a, const Value& b)
{
    bool an = a.isNull() || a.isEmpty();
    bool bn = b.isNull() || b.isEmpty();
    if (an || bn)
        return an == bn;
    try {
        return Value::compare(a, b) == 0;
    } catch (const Error&) {
        return a.textOr() == b.textOr();
    }
}

}  // namespace

// Running totals of one group level (or of the report).
class ReportBandWriter::Totals {
public:
    Totals(const ReportDefinition& def, const std::vector<std::string>& fields) : def_(def)
    {
        // Each total's column is resolved to its result index once; a missing column throws here.
        for (const auto& t : def.totals)
            index_.push_back(fieldPosition(fields, t.column));
        reset();
    }
    void reset()
    {
        sums_.assign(def_.totals.size(), Currency());
        doubles_.assign(def_.totals.size(), 0.0);
        exact_.assign(def_.totals.size(), true);
        counts_.assign(def_.totals.size(), 0);
    }
    void add(const std::vector<Value>& row)
    {
        for (std::size_t i = 0; i < index_.size(); ++i) {
            const Value& v = row[index_[i]];
            // Blank values are neither counted nor summed. A Count total counts every other value;
            // a Sum total adds only numeric ones.
            if (v.isNull() || v.isEmpty())
                continue;
            ++counts_[i];
            if (def_.totals[i].kind != TotalKind::Sum || !v.isNumeric())
                continue;
            // Sums of currency and whole numbers stay exact.
            if (v.kind() == Value::Kind::Currency || v.kind() == Value::Kind::Long)
                sums_[i] += v.toCurrency();
            else {
                exact_[i] = false;
                doubles_[i] += v.toDouble();
            }
        }
    }
    std::vector<std::string> cells() const
    {
        // One cell per column, empty where no total falls; a total fills every column whose field
        // has its name.
        std::vector<std::string> out(def_.columns.size());
        for (std::size_t i = 0; i < def_.totals.size(); ++i) {
            for (std::size_t c = 0; c < def_.columns.size(); ++c) {
                if (!sameName(def_.columns[c].field, def_.totals[i].column))
                    continue;
                if (def_.totals[i].kind == TotalKind::Count) {
                    // Counts always use the Whole format, whatever the column's own format is.
                    out[c] = formatValue(Value(static_cast<long long>(counts_[i])), DisplayFormat::Whole);
                } else {
                    Value total = exact_[i] ? Value(sums_[i]) : Value(sums_[i].toDouble() + doubles_[i]);
                    out[c] = formatValue(total, def_.columns[c].format);
                }
            }
        }
        return out;
    }

private:
    const ReportDefinition& def_;
    std::vector<std::size_t> index_;
    std::vector<Currency> sums_;
    std::vector<double> doubles_;
    std::vector<bool> exact_;
    std::vector<long long> counts_;
};

ReportBandWriter::ReportBandWriter(const ReportDefinition& definition, const std::vector<std::string>& fields,
                                   Sink sink)
    : definition_(definition), sink_(std::move(sink))
{
    // All result indexes are resolved here, so a definition naming a column the query lacks throws
    // before any band reaches the sink.
    for (const auto& c : definition.columns)
        columnIndex_.push_back(fieldPosition(fields, c.field));
    for (const auto& g : definition.groups)
        groupIndex_.push_back(fieldPosition(fields, g.field));
    if (!definition.recordKey.empty())
        recordIndex_ = fieldPosition(fields, definition.recordKey);
    hasJoinedColumns_ = std::any_of(definition.columns.begin(), definition.columns.end(),
                                    [](const ReportColumn& c) { return c.joined; });
    groupTotals_.reserve(definition.groups.size());
    for (std::size_t level = 0; level < definition.groups.size(); ++level)
        groupTotals_.emplace_back(definition, fields);
    reportTotals_ = std::make_unique<Totals>(definition, fields);
    groupText_.resize(definition.groups.size());
    previousGroups_.resize(definition.groups.size());
}

ReportBandWriter::~ReportBandWriter() = default;

void ReportBandWriter::closeGroups(std::size_t from)
{
    // Runs from the innermost level down to `from`, so inner footers come first; "level-- > from"
    // stops at 0 without unsigned wrap. With 3 levels and from 1: footers of 2, then 1. Totals are
    // reset even when the definition has none to print.
    for (std::size_t level = groupTotals_.size(); level-- > from;) {
        if (!definition_.totals.empty())
            sink_(ReportBand{ReportBand::Kind::GroupFooter, static_cast<int>(level), "Total " + groupText_[level],
                             groupTotals_[level].cells()});
        groupTotals_[level].reset();
    }
}

void ReportBandWriter::add(const std::vector<Value>& row)
{
    const std::size_t levels = groupIndex_.size();
    // A continuing record needs a row before it, a record key and an equal key value.
    const bool sameRecord = anyRow_ && recordIndex_ && sameGroupValue(previousRecord_, row[*recordIndex_]);
    std::size_t changed = levels;
    // `changed` becomes the first level whose value differs (0 on the first row) or `levels` when
    // none does. A change at an outer level reopens every inner level, even where its value stays
    // the same.
    for (std::size_t level = 0; level < levels; ++level) {
        if (!anyRow_ || !sameGroupValue(previousGroups_[level], row[groupIndex_[level]])) {
            changed = level;
            break;
        }
    }
    // Old groups close before new headers go out, so footers come before the headers that follow
    // them.
    if (anyRow_ && changed < levels)
        closeGroups(changed);
    for (std::size_t level = changed; level < levels; ++level) {
        const auto& g = definition_.groups[level];
        groupText_[level] = g.caption + formatValue(row[groupIndex_[level]], g.format);
        sink_(ReportBand{ReportBand::Kind::GroupHeader, static_cast<int>(level), groupText_[level], {}});
    }
    // Stored only after the comparison above has used the previous row's values.
    for (std::size_t level = 0; level < levels; ++level)
        previousGroups_[level] = row[groupIndex_[level]];
    // A further row of a record prints its joined columns, and is no line
    // at all in a report that shows none.
    if (!sameRecord || hasJoinedColumns_) {
        ReportBand detail;
        detail.cells.reserve(columnIndex_.size());
        // On a continuing record only the joined columns are filled; the others print empty.
        for (std::size_t c = 0; c < columnIndex_.size(); ++c)
            detail.cells.push_back(sameRecord && !definition_.columns[c].joined
                                       ? std::string()
                                       : formatValue(row[columnIndex_[c]], definition_.columns[c].format));
        sink_(std::move(detail));
    }
    // Only a record's first row adds to the totals, at every group level and the report's.
    if (!sameRecord) {
        for (auto& t : groupTotals_)
            t.add(row);
        reportTotals_->add(row);
    }
    if (recordIndex_)
        previousRecord_ = row[*recordIndex_];
    anyRow_ = true;
}

void ReportBandWriter::finish()
{
    // The report footer goes out whenever totals are defined, even with no rows (zero totals);
    // group footers only when a row opened groups.
    if (anyRow_)
        closeGroups(0);
    if (!definition_.totals.empty())
        sink_(ReportBand{ReportBand::Kind::ReportFooter, 0, definition_.totalCaption, reportTotals_->cells()});
}

std::vector<ReportBand> reportBands(const ReportDefinition& definition, const ReportData& data)
{
    std::vector<ReportBand> bands;
    // Unlike streamReportBands, this holds every band in memory.
    ReportBandWriter writer(definition, data.fields, [&](ReportBand&& band) { bands.push_back(std::move(band)); });
    for (const auto& row : data.rows)
        writer.add(row);
    writer.finish();
    return bands;
}

std::size_t streamReportBands(const ReportDefinition& definition, const ReportRequest& request, Database& db,
                              const ReportBandWriter::Sink& sink)
{
    const ReportSql sql = reportSql(definition, request, &db);
    Cursor cursor(db, sql.text, sql.params);
    // Built from the cursor's columns before any row is read, so a mismatched definition fails
    // before the first band.
    ReportBandWriter writer(definition, cursor.columns()->names, sink);
    std::size_t rows = 0;
    while (cursor.next()) {
        writer.add(cursor.row().values());
        ++rows;
    }
    writer.finish();
    return rows;
}

namespace {

[[noreturn]] void spoolFailed()
{
    throw Error(err::PathFileAccess, "Path/File access error: the report's temporary file");
}

}  // namespace

// std::tmpfile's file is removed when it is closed, so nothing is left behind after the
// destructor.
BandSpool::BandSpool() : file_(std::tmpfile())
{
    if (!file_)
        spoolFailed();
    // Full buffering with a 1 MiB buffer; setvbuf has to come before any other operation on the
    // stream.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
}

BandSpool::~BandSpool()
{
    std::fclose(file_);
}

namespace {

void put(std::FILE* f, const void* data, std::size_t size)
{
    if (size != 0 && std::fwrite(data, 1, size, f) != size)
        spoolFailed();
}

// Counts are written as 4 raw bytes in the machine's own byte order; the spool is read back only
// by the process that wrote it.
void putCount(std::FILE* f, std::size_t n)
{
    const auto v = static_cast<std::uint32_t>(n);
    put(f, &v, sizeof v);
}

void putText(std::FILE* f, const std::string& text)
{
    putCount(f, text.size());
    put(f, text.data(), text.size());
}

// A short read gives false; next() treats that as the end only for a record's first byte, while
// getCount and getText throw, so a cut-off record is an error rather than the end.
bool get(std::FILE* f, void* data, std::size_t size)
{
    return size == 0 || std::fread(data, 1, size, f) == size;
}

std::size_t getCount(std::FILE* f)
{
    std::uint32_t v = 0;
    if (!get(f, &v, sizeof v))
        spoolFailed();
    return v;
}

void getText(std::FILE* f, std::string& text)
{
    text.resize(getCount(f));
    if (!get(f, text.data(), text.size()))
        spoolFailed();
}

}  // namespace

void BandSpool::add(const ReportBand& band)
{
    // Record layout: 1 byte kind, 4-byte level, text as 4-byte length and bytes, 4-byte cell
    // count, then each cell as text.
    const auto head = static_cast<std::uint8_t>(band.kind);
    put(file_, &head, 1);
    putCount(file_, static_cast<std::size_t>(band.level));
    putText(file_, band.text);
    putCount(file_, band.cells.size());
    for (const auto& cell : band.cells)
        putText(file_, cell);
}

void BandSpool::rewind()
{
    // Flushes the written bands and moves to the start so next() reads from the first band.
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)
        spoolFailed();
}

bool BandSpool::next(ReportBand& band)
{
    std::uint8_t head = 0;
    if (!get(file_, &head, 1))
        return false;
    band.kind = static_cast<ReportBand::Kind>(head);
    band.level = static_cast<int>(getCount(file_));
    getText(file_, band.text);
    band.cells.resize(getCount(file_));
    for (auto& cell : band.cells)
        getText(file_, cell);
    return true;
}

ReportPager::ReportPager(Height height, double top, double bottom, PageSink sink)
    : height_(std::move(height)), top_(top), bottom_(bottom), sink_(std::move(sink)), y_(top)
{
}

void ReportPager::add(ReportBand&& band)
{
    // A waiting group header is placed with the incoming band as lookahead, so it moves to a new
    // page unless both fit. Two headers in a row: the first is placed with the second as
    // lookahead, and the second then waits.
    if (header_) {
        place(std::move(*header_), &band);
        header_.reset();
    }
    if (band.kind == ReportBand::Kind::GroupHeader)
        header_ = std::move(band);
    else
        place(std::move(band), nullptr);
}

void ReportPager::place(ReportBand&& band, const ReportBand* next)
{
    const double h = height_(band);
    double need = h;
    if (next)
        need += height_(*next);
    // A page is cut only when it already holds bands, so a band taller than the page still lands
    // on an empty page instead of emptying pages forever. Top 1, bottom 10, y 9, header 0.5 and
    // next band 1: 9 + 1.5 > 10, so a new page starts and y becomes 1.5.
    if (y_ + need > bottom_ && !page_.empty()) {
        sink_(std::move(page_));
        page_.clear();
        y_ = top_;
    }
    y_ += h;
    page_.push_back(std::move(band));
}

void ReportPager::finish()
{
    if (header_) {
        place(std::move(*header_), nullptr);
        header_.reset();
    }
    // The last page is always handed on, empty when nothing was added.
    sink_(std::move(page_));
    page_.clear();
    y_ = top_;
}

std::vector<std::string> reportHeaderLines(const ReportDefinition& definition, const ReportRequest& request)
{
    std::vector<std::string> lines{definition.title};
    if (!definition.subtitleFormula.empty()) {
        Value text = request.formula(definition.subtitleFormula);
        // The subtitle is added only when the formula exists and its text is not blank; the title
        // is always the first line.
        if (!text.isEmpty() && !text.isNull() && !text.textOr().empty())
            lines.push_back(text.textOr());
    }
    return lines;
}

std::pair<double, double> LabelSheet::corner(std::size_t index) const
{
    // The index wraps per page. Index 35, 3 across, 10 down: 30 per page, place 5, column 2, row
    // 1, corner (0.1875 + 2 × 2.75, 0.5 + 1) = (5.6875, 1.5).
    const std::size_t onPage = index % perPage();
    const auto col = static_cast<double>(onPage % static_cast<std::size_t>(across));
    const auto row = static_cast<double>(onPage / static_cast<std::size_t>(across));
    return {left + col * (width + gap), top + row * height};
}

std::vector<std::vector<std::string>> labelTexts(const LabelSheet& sheet, const ReportData& data)
{
    std::vector<std::vector<std::string>> labels;
    for (std::size_t row = 0; row < data.rows.size(); ++row) {
        std::vector<std::string> label;
        for (const LabelLine& line : sheet.lines) {
            std::string text;
            for (const LabelPart& part : line.parts) {
                std::string value = data.value(row, part.field).textOr();
                // Trailing spaces are dropped and leading ones kept.
                while (!value.empty() && value.back() == ' ')
                    value.pop_back();
                if (value.empty())
                    continue;
                // A part's separator goes in only after text already on the line: City "", ST
                // "NY", Zip "10001" gives "NY  10001".
                if (!text.empty())
                    text += part.before;
                text += value;
            }
            if (!text.empty())
                label.push_back(std::move(text));
        }
        // Every row gets a label, as an empty list when all its lines are empty, so label indexes
        // match row indexes.
        labels.push_back(std::move(label));
    }
    return labels;
}

}  // namespace platform
