/*
 * Turns a file's lines into record lines and cuts each record's fields as a Framing and a
 * SalesLayout describe. recordLines drops the header and every line the framing excludes, keeping
 * the file line numbers of the rest. cutSalesLine wraps one record in a RecordText, asks cutField
 * for each field by its FieldSpec kind, and rebuilds the date as month/day/year text. It then
 * trims the fields if asked. splitCommas and splitTabs are the plain splitters the comma and tab
 * kinds rest on.
 */
#include "import/engine/layout.h"

#include "import/engine/field_cut.h"
#include "platform/error.h"
#include "platform/text_compare.h"
#include "shell/trim.h"

namespace importengine {

bool startsCaseless(std::string_view text, std::string_view prefix)
{
    // The length test comes first, so the substr is always as long as the prefix; "Ab" against
    // "abc" is false.
    return text.size() >= prefix.size() && platform::sameNameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

namespace {

bool isComment(std::string_view line, const Framing& framing)
{
    const std::string& prefix = framing.commentPrefix;
    // An empty prefix would match every line, so it means the layout has no comments.
    if (prefix.empty())
        return false;
    return framing.commentCaseless ? startsCaseless(line, prefix) : line.starts_with(prefix);
}

// Every comma-separated field of the line blank: nothing, blanks only, or
// the commas and blanks a spreadsheet writes for an empty row.
bool blankFieldsOnly(std::string_view line)
{
    const auto fields = splitCommas(line);
    return std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return shell::trimBlanks(f).empty(); });
}

}  // namespace

std::vector<std::string> recordLines(const std::vector<std::string>& lines, const Framing& framing,
                                     std::vector<int>* numbers)
{
    const auto header = static_cast<std::size_t>(framing.headerLines);
    // Fewer lines than the header count ends the run; exactly as many gives an empty record list.
    if (lines.size() < header)
        throw platform::Error(platform::err::InputPastEnd);
    std::vector<std::string> records;
    records.reserve(lines.size());
    for (std::size_t i = header; i < lines.size(); ++i) {
        if (framing.twoLineRecords && i % 2 == 1)
            continue;
        if (framing.skipEmptyLines && lines[i].empty())
            continue;
        if (framing.skipBlankLines && blankFieldsOnly(lines[i]))
            continue;
        if (isComment(lines[i], framing))
            continue;
        // With prefixes set, a line is a record only if it begins with one of them, letter case
        // counting.
        if (!framing.recordPrefixes.empty() &&
            std::none_of(framing.recordPrefixes.begin(), framing.recordPrefixes.end(),
                         [&](const std::string& p) { return std::string_view(lines[i]).starts_with(p); }))
            continue;
        // The first numericLead characters are trimmed and tested: "  12AB" with numericLead 4
        // gives "  12", then "12", a number, so the line counts.
        if (framing.numericLead > 0 && !isNumber(shell::trimBlanks(GetData(lines[i], 1, framing.numericLead))))
            continue;
        records.push_back(lines[i]);
        if (numbers)
            numbers->push_back(static_cast<int>(i) + 1);
    }
    return records;
}

std::vector<std::string_view> splitCommas(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        // Every comma closes a field: "a,,b" gives "a", "", "b", and "" gives one empty field. The
        // views point into `line` and must not outlive it.
        const auto comma = line.find(',', from);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(from));
            return fields;
        }
        fields.push_back(line.substr(from, comma - from));
        from = comma + 1;
    }
}

std::vector<std::string> splitTabs(std::string_view line, TabSplit how)
{
    // With a fixed count the vector is presized and the tab that would start one more field ends
    // the scan. For 3 fields, "a\tb\tc\td" gives a, b, c and "a" gives a, "", "". With 0, each tab
    // adds a field.
    std::vector<std::string> fields(how.fields == 0 ? 1 : how.fields);
    std::size_t field = 0;
    for (const char c : line) {
        if (c == '\t') {
            if (++field == how.fields)
                break;
            if (how.fields == 0)
                fields.emplace_back();
        } else if (c != '\'' || !how.dropApostrophes) {
            fields[field] += c;
        }
    }
    return fields;
}

std::string cutField(const RecordText& record, const FieldSpec& field, std::string_view weekDate)
{
    const std::string_view line = record.line();
    switch (field.kind) {
    case FieldSpec::Kind::Constant:
        return field.constant;
    case FieldSpec::Kind::Columns:
        return record.columns(field.start, field.width);
    case FieldSpec::Kind::CsvIndex: {
        const auto& fields = record.commaFields();
        const auto i = static_cast<std::size_t>(field.start);
        // Ended needs a comma after field i: in "a,b", index 1 is missing when ended (3 fields
        // needed, 2 present) and "b" when not.
        const std::size_t needed = field.ended ? i + 2 : i + 1;
        return needed <= fields.size() ? std::string(fields[i]) : field.missing;
    }
    case FieldSpec::Kind::BetweenLastCommas: {
        const auto& fields = record.commaFields();
        // Two commas are needed: "a,b,c" gives "b", and "a,b" gives `missing`.
        return fields.size() >= 3 ? std::string(fields[fields.size() - 2]) : field.missing;
    }
    case FieldSpec::Kind::AfterFirstComma: {
        const auto comma = line.find(',');
        return comma == std::string_view::npos ? field.missing : std::string(line.substr(comma + 1));
    }
    case FieldSpec::Kind::LastField: {
        // Never missing: with no comma the whole line is the field.
        const auto comma = line.rfind(',');
        return std::string(comma == std::string_view::npos ? line : line.substr(comma + 1));
    }
    case FieldSpec::Kind::WeekDate:
        return std::string(weekDate);
    case FieldSpec::Kind::TabIndex: {
        const auto& fields = record.tabFields();
        const auto i = static_cast<std::size_t>(field.start);
        return i < fields.size() ? fields[i] : std::string();
    }
    }
    return {};
}

namespace {

std::string part(const std::string& s, std::size_t from, std::size_t n)
{
    // Guards substr against a start past the end, so short text gives empty parts: "1234" as
    // Yyyymmdd becomes "//1234".
    return from < s.size() ? s.substr(from, n) : std::string();
}

std::string monthDayYear(const std::string& text, DateForm form)
{
    switch (form) {
    case DateForm::AsWritten:
        return text;
    case DateForm::Yyyymmdd:
        // Eight digits "12345678" become "56/78/1234".
        return part(text, 4, 2) + "/" + part(text, 6, 2) + "/" + part(text, 0, 4);
    case DateForm::Mmddyy:
        return part(text, 0, 2) + "/" + part(text, 2, 2) + "/" + part(text, 4, 2);
    case DateForm::UpToBlank:
        // With no blank, find gives npos and the whole text is kept.
        return text.substr(0, text.find(' '));
    }
    return text;
}

}  // namespace

SalesFields cutSalesLine(std::string_view line, const SalesLayout& layout, std::string_view weekDate)
{
    const RecordText record(line);
    SalesFields f;
    f.customer = cutField(record, layout.customer, weekDate);
    f.promotion = cutField(record, layout.promotion, weekDate);
    f.item = cutField(record, layout.item, weekDate);
    f.quantity = cutField(record, layout.quantity, weekDate);
    f.date = monthDayYear(cutField(record, layout.date, weekDate), layout.dateForm);
    f.invoice = cutField(record, layout.invoice, weekDate);
    f.price = cutField(record, layout.price, weekDate);
    f.label = cutField(record, layout.label, weekDate);
    f.description = cutField(record, layout.description, weekDate);
    // Trimming runs after the date is rebuilt, so the date form cuts the untrimmed text.
    if (layout.trimFields) {
        for (std::string* s : {&f.customer, &f.promotion, &f.item, &f.quantity, &f.date, &f.invoice, &f.price,
                               &f.label, &f.description})
            *s = std::string(shell::trimBlanks(*s));
    }
    return f;
}

}  // namespace importengine
