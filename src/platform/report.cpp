#include "platform/report.h"

#include "platform/error.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool isIdentifier(std::string_view s)
{
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front())))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

[[noreturn]] void badArgument(std::string what)
{
    throw Error(err::InvalidProcedureCall, std::move(what));
}

}  // namespace

// ---- Fields, conditions, sorts ----------------------------------------------

ReportField ReportField::parse(std::string_view text)
{
    std::string_view t = trim(text);
    if (t.size() >= 2 && t.front() == '{' && t.back() == '}')
        t = trim(t.substr(1, t.size() - 2));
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
    if (!sort) {
        if (index < sortFields.size())
            sortFields.resize(index);
        return;
    }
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
        value = std::floor(*n) == *n && std::fabs(*n) < 9e15 ? Value(static_cast<long long>(*n)) : Value(*n);
    } else {
        value = Value(std::string(body));
    }
    formulas.erase(name);
    formulas.emplace(name, std::move(value));
}

Value ReportRequest::formula(std::string_view name) const
{
    auto it = formulas.find(name);
    return it == formulas.end() ? Value() : it->second;
}

std::string ReportRequest::reportName() const
{
    std::string_view name = reportFile;
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    return lower(trim(name));
}

// ---- Catalogue -------------------------------------------------------------------

ReportCatalogue& ReportCatalogue::instance()
{
    static ReportCatalogue catalogue;
    return catalogue;
}

void ReportCatalogue::add(ReportDefinition definition)
{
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
    std::vector<std::string> out;
    for (const auto& [name, def] : definitions_)
        out.push_back(def.file);
    return out;
}

// ---- The query ---------------------------------------------------------------------

ReportSql reportSql(const ReportDefinition& definition, const ReportRequest& request, Database* db)
{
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

    std::vector<std::string> conditions;
    if (!trim(query.where).empty())
        conditions.push_back("(" + query.where + ")");
    for (const auto& c : request.selection) {
        // A value takes its field's type, as a typed formula compares it: 1.5
        // against a currency field, "1/5/2026" against a date.
        FieldType type = FieldType::Natural;
        if (db)
            if (auto column = db->column(c.field.table, c.field.field))
                type = column->type;
        conditions.push_back(sqlCondition(c.field.sql(), Condition{c.field.field, c.op, c.value}, type, sql.params));
    }
    for (std::size_t i = 0; i < conditions.size(); ++i)
        sql.text += (i == 0 ? " WHERE " : " AND ") + conditions[i];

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
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (sameName(fields[i], field))
            return i;
    throw Error(err::ItemNotFound, "Item not found in this collection: " + std::string(field));
}

const Value& ReportData::value(std::size_t row, std::string_view field) const
{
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

// Running totals of one group level (or of the report).
class Totals {
public:
    Totals(const ReportDefinition& def, const ReportData& data) : def_(def)
    {
        for (const auto& t : def.totals)
            index_.push_back(data.fieldIndex(t.column));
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
        std::vector<std::string> out(def_.columns.size());
        for (std::size_t i = 0; i < def_.totals.size(); ++i) {
            for (std::size_t c = 0; c < def_.columns.size(); ++c) {
                if (!sameName(def_.columns[c].field, def_.totals[i].column))
                    continue;
                if (def_.totals[i].kind == TotalKind::Count) {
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

}  // namespace

std::vector<ReportBand> reportBands(const ReportDefinition& definition, const ReportData& data)
{
    std::vector<std::size_t> columnIndex;
    for (const auto& c : definition.columns)
        columnIndex.push_back(data.fieldIndex(c.field));
    std::vector<std::size_t> groupIndex;
    for (const auto& g : definition.groups)
        groupIndex.push_back(data.fieldIndex(g.field));

    const std::size_t levels = definition.groups.size();
    std::vector<Totals> groupTotals(levels, Totals(definition, data));
    Totals reportTotals(definition, data);
    std::vector<std::string> groupText(levels);
    std::vector<ReportBand> bands;

    auto closeGroups = [&](std::size_t from) {
        for (std::size_t level = levels; level-- > from;) {
            if (!definition.totals.empty())
                bands.push_back(ReportBand{ReportBand::Kind::GroupFooter, static_cast<int>(level),
                                           "Total " + groupText[level], groupTotals[level].cells()});
            groupTotals[level].reset();
        }
    };

    const std::vector<Value>* previous = nullptr;
    for (const auto& row : data.rows) {
        std::size_t changed = levels;
        for (std::size_t level = 0; level < levels; ++level) {
            if (!previous || !sameGroupValue((*previous)[groupIndex[level]], row[groupIndex[level]])) {
                changed = level;
                break;
            }
        }
        if (previous && changed < levels)
            closeGroups(changed);
        for (std::size_t level = changed; level < levels; ++level) {
            const auto& g = definition.groups[level];
            groupText[level] = g.caption + formatValue(row[groupIndex[level]], g.format);
            bands.push_back(
                ReportBand{ReportBand::Kind::GroupHeader, static_cast<int>(level), groupText[level], {}});
        }
        ReportBand detail;
        for (std::size_t c = 0; c < columnIndex.size(); ++c)
            detail.cells.push_back(formatValue(row[columnIndex[c]], definition.columns[c].format));
        bands.push_back(std::move(detail));
        for (auto& t : groupTotals)
            t.add(row);
        reportTotals.add(row);
        previous = &row;
    }
    if (previous)
        closeGroups(0);
    if (!definition.totals.empty())
        bands.push_back(
            ReportBand{ReportBand::Kind::ReportFooter, 0, definition.totalCaption, reportTotals.cells()});
    return bands;
}

std::vector<std::string> reportHeaderLines(const ReportDefinition& definition, const ReportRequest& request)
{
    std::vector<std::string> lines{definition.title};
    if (!definition.subtitleFormula.empty()) {
        Value text = request.formula(definition.subtitleFormula);
        if (!text.isEmpty() && !text.isNull() && !text.textOr().empty())
            lines.push_back(text.textOr());
    }
    return lines;
}

std::pair<double, double> LabelSheet::corner(std::size_t index) const
{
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
                while (!value.empty() && value.back() == ' ')
                    value.pop_back();
                if (value.empty())
                    continue;
                if (!text.empty())
                    text += part.before;
                text += value;
            }
            if (!text.empty())
                label.push_back(std::move(text));
        }
        labels.push_back(std::move(label));
    }
    return labels;
}

}  // namespace platform
