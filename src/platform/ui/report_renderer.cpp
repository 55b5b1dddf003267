/*
 * Reads a report's rows once, at construction, and draws them onto a paged device on demand. A
 * label report keeps its rows whole and paintLabels places each one on its sheet. Every other
 * report streams bands into a BandSpool, while WidestCells gathers the candidate widest texts of
 * each column. paint sizes the columns from those candidates through Layout, then replays the
 * spool twice: once through a ReportPager that only counts pages, and once to draw each page.
 * setUpPage must run before paint, because Layout reads the page layout the device holds.
 * runReport chooses the destination, or hands the request to an installed interceptor so that
 * nothing is read or drawn.
 */
#include "platform/ui/report_renderer.h"

#include "platform/clock.h"
#include "platform/column_widths.h"
#include "platform/error_message.h"
#include "platform/files.h"
#include "platform/ui/printing.h"
#include "platform/ui/qt_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <system_error>

namespace platform::ui {

namespace {

// The style hint lets the font system substitute a sans-serif face when this family is not
// installed.
QFont reportFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Blank cells are skipped rather than joined, so {"A", "", "B"} gives "A  B"; the page text does
// not keep the position of an empty column.
std::string joinCells(const std::vector<std::string>& cells)
{
    std::string line;
    for (const auto& c : cells) {
        if (c.empty())
            continue;
        if (!line.empty())
            line += "  ";
        line += c;
    }
    return line;
}

// A function-local static, built on first use; an empty function means no name has been set.
std::function<std::string()>& companyNameStore()
{
    static std::function<std::string()> companyName;
    return companyName;
}

// An empty interceptor means none is installed, and runReport then draws normally.
ReportInterceptor& interceptorStore()
{
    static ReportInterceptor interceptor;
    return interceptor;
}

}  // namespace

// A long text column is cut no narrower than this many characters.
constexpr double kLeastTextChars = 12;

// Positions on a page, in the device's pixels, for one device.
struct ReportRenderer::Layout {
    QFont body = reportFont(8.5);
    QFont bold = reportFont(8.5, true);
    QFont company = reportFont(12, true);
    QFont title = reportFont(11, true);
    double width = 0;
    double height = 0;
    double line = 0;         // height of a body line
    double bodyTop = 0;      // first band's top
    double bodyBottom = 0;   // no band reaches below
    std::vector<double> x;   // left edge of each column
    std::vector<double> w;   // width of each column
    double captionEnd = 0;   // a footer's caption ends where its first total begins
    bool footerOwnLine = false;  // no room before the first total: caption above the totals

    Layout(const ReportDefinition& def, const WidestCells& widest, QPagedPaintDevice& device,
           std::size_t headerLines)
    {
        // All positions below are relative to the paint rectangle's top-left, measured in pixels
        // at the device's horizontal resolution.
        QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        width = paint.width();
        height = paint.height();
        QFontMetricsF fm(body, &device);
        // Each body line gets 15% more than the font's own line spacing.
        line = fm.lineSpacing() * 1.15;
        QFontMetricsF cm(company, &device);
        QFontMetricsF tm(title, &device);
        // Room for the company line, each header line, and 2.5 body lines: the printed date, the
        // headings and a half-line gap under the underline.
        bodyTop = cm.lineSpacing() * 1.2 + tm.lineSpacing() * 1.2 * static_cast<double>(headerLines) + line * 2.5;
        // The last two lines are kept free; the page number is drawn in the bottom one.
        bodyBottom = height - line * 2;

        // Each column as wide as its heading and its widest cell, across the
        // page; only long texts are cut when the page is too narrow.
        const double gap = fm.averageCharWidth() * 1.5;
        const QFontMetricsF bm(bold, &device);
        std::vector<ColumnNeed> needs;
        for (const auto& c : def.columns) {
            ColumnNeed n;
            // Headings are drawn bold, so they are measured in the bold font.
            n.need = bm.horizontalAdvance(q(c.caption));
            // Only left-aligned columns that are not dates get a floor of kLeastTextChars average
            // characters; the other columns keep ColumnNeed's default.
            if (!c.alignRight() && c.format != DisplayFormat::Date)
                n.shrinkTo = fm.averageCharWidth() * kLeastTextChars;
            needs.push_back(n);
        }
        // Candidates for columns past the definition's last column are ignored.
        const auto measure = [&](const std::vector<std::vector<std::string>>& cells, const QFontMetricsF& m) {
            for (std::size_t c = 0; c < cells.size() && c < needs.size(); ++c)
                for (const std::string& text : cells[c])
                    needs[c].need = std::max(needs[c].need, m.horizontalAdvance(q(text)));
        };
        measure(widest.detail, fm);
        // Footer totals are drawn bold, so they are measured bold.
        measure(widest.totals, bm);
        w = spreadColumns(needs, gap, width);
        // Column edges accumulate each width plus the gap: widths 100 and 50 with a gap of 6 give
        // x = 0 and 106.
        double at = 0;
        for (double cw : w) {
            x.push_back(at);
            at += cw + gap;
        }
        captionEnd = width;
        // Columns are checked in definition order, and the first one that any total names (matched
        // by sameName) sets the end; with no totalled column the caption may span the page.
        for (std::size_t c = 0; c < def.columns.size(); ++c) {
            bool totalled = std::any_of(def.totals.begin(), def.totals.end(),
                                        [&](const ReportTotal& t) { return sameName(t.column, def.columns[c].field); });
            if (totalled) {
                captionEnd = x[c];
                break;
            }
        }
        // If the first total starts within 12 average characters of the left edge, the caption
        // moves to its own line with the full width, and footers become 2.5 lines tall.
        footerOwnLine = captionEnd < fm.averageCharWidth() * 12;
        if (footerOwnLine)
            captionEnd = width;
    }

    // Both the pager and paint use this height to advance, so bands are drawn where the counting
    // pass placed them.
    double bandHeight(const ReportBand& band) const
    {
        if (band.kind == ReportBand::Kind::Detail)
            return line;
        if (band.kind == ReportBand::Kind::GroupHeader)
            return line * 1.5;
        return line * (footerOwnLine ? 2.5 : 1.5);
    }
};

namespace {

// Texts of one column whose length is within this many characters of its
// longest are measured; in the report's font a shorter text is not wider.
constexpr std::size_t kWidthSlack = 3;
// Caps the candidates per column, so memory stays bounded however many rows stream by.
constexpr std::size_t kMostCandidates = 24;

// Example: kept lengths {10}; a text of length 6 is dropped because 6 + 3 < 10. A text of length
// 12 removes the kept texts shorter than 9, keeps the 10, and is added. Duplicates and empty texts
// are never kept.
void keepIfWide(std::vector<std::string>& kept, const std::string& text)
{
    if (text.empty())
        return;
    std::size_t longest = 0;
    for (const auto& k : kept)
        longest = std::max(longest, k.size());
    if (text.size() + kWidthSlack < longest || std::find(kept.begin(), kept.end(), text) != kept.end())
        return;
    if (text.size() > longest)
        std::erase_if(kept, [&](const std::string& k) { return k.size() + kWidthSlack < text.size(); });
    if (kept.size() < kMostCandidates)
        kept.push_back(text);
}

}  // namespace

// Group headers are skipped because they span the page rather than sitting in columns. Detail
// bands and footers are kept apart because they are drawn in different fonts. Each list grows to
// the widest band seen.
void ReportRenderer::WidestCells::add(const ReportBand& band)
{
    if (band.kind == ReportBand::Kind::GroupHeader)
        return;
    auto& columns = band.kind == ReportBand::Kind::Detail ? detail : totals;
    if (columns.size() < band.cells.size())
        columns.resize(band.cells.size());
    for (std::size_t c = 0; c < band.cells.size(); ++c)
        keepIfWide(columns[c], band.cells[c]);
}

ReportRenderer::ReportRenderer(const ReportDefinition& definition, const ReportRequest& request, Database& db,
                               std::string companyName)
    : definition_(definition), request_(request), companyName_(std::move(companyName))
{
    // Read here, before any page or file is opened, so that a failing query
    // leaves nothing begun.
    if (definition_.labels) {
        // A label report holds all its rows in memory; no spool is made.
        labelRows_ = reportRows(definition_, request_, db);
        rowCount_ = labelRows_.rows.size();
        return;
    }
    spool_ = std::make_unique<BandSpool>();
    // One pass both measures and spools each band; the returned count becomes rowCount_.
    rowCount_ = streamReportBands(definition_, request_, db, [&](ReportBand&& band) {
        widest_.add(band);
        spool_->add(band);
    });
}

ReportRenderer::~ReportRenderer() = default;

void ReportRenderer::setUpPage(QPagedPaintDevice& device) const
{
    if (definition_.labels) {
        // A sheet of labels is measured from the paper's corner.
        device.setPageOrientation(QPageLayout::Portrait);
        device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        return;
    }
    device.setPageOrientation(definition_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // 12.7 mm margins on each side; labels use zero margins instead.
    device.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

void ReportRenderer::paintLabels(QPagedPaintDevice& device)
{
    const LabelSheet& sheet = *definition_.labels;
    // labelTexts gives one list of lines per label.
    const std::vector<std::vector<std::string>> labels = labelTexts(sheet, labelRows_);
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(482, "Printer error");
    pages_.clear();
    const double dpi = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    // The paint rectangle's origin is the paper's corner less the margins
    // the device keeps whatever it is asked for (a printer's unprintable
    // edge).
    const QRectF paper = device.pageLayout().fullRectPixels(static_cast<int>(dpi));
    const QRectF paintable = device.pageLayout().paintRectPixels(static_cast<int>(dpi));
    // The offset from the paintable area back to the paper's corner, so that sheet positions can
    // be taken from the paper's edge.
    const QPointF origin = paper.topLeft() - paintable.topLeft();
    const QFont font = reportFont(10);
    painter.setFont(font);
    const double line = QFontMetricsF(font, &device).lineSpacing();
    // In inches: a label's box is cut in by 0.125 on the left and right and by 0.0625 at the top
    // and bottom, the top edge moving down by half the inset and the height shrinking by the full
    // inset.
    const double inset = 0.125;
    ReportPageText text;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // With 30 labels per page, labels 30, 60, … each start a new page, and the finished page's
        // text is stored first.
        if (i > 0 && i % sheet.perPage() == 0) {
            device.newPage();
            pages_.push_back(std::move(text));
            text.clear();
        }
        const auto [x, y] = sheet.corner(i);
        // corner and the sheet's sizes are multiplied by dots per inch, so they are taken in
        // inches.
        const QRectF box(origin.x() + (x + inset) * dpi, origin.y() + (y + inset / 2) * dpiY,
                         (sheet.width - 2 * inset) * dpi, (sheet.height - inset) * dpiY);
        double at = box.top();
        for (const std::string& s : labels[i]) {
            // Half a pixel of tolerance absorbs rounding in the line positions.
            if (at + line > box.bottom() + 0.5)
                break;  // a label holds what fits; the rest would print on the next one
            painter.drawText(QRectF(box.left(), at, box.width(), line), Qt::AlignLeft | Qt::AlignTop,
                             QFontMetricsF(font, &device).elidedText(q(s), Qt::ElideRight, box.width()));
            text.push_back(s);
            at += line;
        }
    }
    // The last page's text is stored after the loop, so a sheet with no labels still yields one
    // empty page text.
    pages_.push_back(std::move(text));
    painter.end();
}

void ReportRenderer::paint(QPagedPaintDevice& device)
{
    if (definition_.labels) {
        paintLabels(device);
        return;
    }
    const std::vector<std::string> header = reportHeaderLines(definition_, request_);
    // The title is one header line; the lines after it are subtitles.
    Layout layout(definition_, widest_, device, header.size());
    // Each column as a fraction of the page width: x = 300 on a 3000-pixel width gives 0.1.
    columns_.clear();
    for (std::size_t c = 0; c < layout.x.size(); ++c)
        columns_.push_back({layout.x[c] / layout.width, layout.w[c] / layout.width});

    const auto height = [&layout](const ReportBand& band) { return layout.bandHeight(band); };
    // The spool is rewound each time, so the counting pass and the drawing pass see the same
    // bands.
    auto replay = [this](ReportPager& pager) {
        spool_->rewind();
        ReportBand band;
        while (spool_->next(band))
            pager.add(std::move(band));
        pager.finish();
    };
    // Count the pages first: every page shows how many there are.
    int pageCount = 0;
    {
        // Same heights and body limits as the drawing pager, so the count matches the pages drawn;
        // this pager's callback only counts.
        ReportPager counter(height, layout.bodyTop, layout.bodyBottom, [&](std::vector<ReportBand>&&) { ++pageCount; });
        replay(counter);
    }

    QPainter painter;
    if (!painter.begin(&device))
        throw Error(482, "Printer error");
    pages_.clear();
    // Taken once, so every page shows the same date.
    const std::string printed = dates::toText(DateTime(platform::today()));

    int page = 0;
    auto paintPage = [&](std::vector<ReportBand>&& bands) {
        // The device starts with one page, so a new page is only requested between pages.
        if (page > 0)
            device.newPage();
        ReportPageText text;
        double y = 0;

        auto centred = [&](const QFont& font, const std::string& s) {
            painter.setFont(font);
            QFontMetricsF fm(font, &device);
            painter.drawText(QRectF(0, y, layout.width, fm.lineSpacing()), Qt::AlignHCenter | Qt::AlignTop, q(s));
            y += fm.lineSpacing() * 1.2;
            text.push_back(s);
        };
        // With no company name its line is still reserved, keeping the space that bodyTop allowed
        // for.
        if (!companyName_.empty())
            centred(layout.company, companyName_);
        else
            y += QFontMetricsF(layout.company, &device).lineSpacing() * 1.2;
        for (std::size_t i = 0; i < header.size(); ++i)
            centred(i == 0 ? layout.title : layout.body, header[i]);

        painter.setFont(layout.body);
        painter.drawText(QRectF(0, y, layout.width, layout.line), Qt::AlignLeft | Qt::AlignTop, q(printed));
        text.push_back(printed);
        y += layout.line;

        // Column headings, underlined.
        painter.setFont(layout.bold);
        std::vector<std::string> captions;
        for (std::size_t c = 0; c < definition_.columns.size(); ++c) {
            const auto& col = definition_.columns[c];
            painter.drawText(QRectF(layout.x[c], y, layout.w[c], layout.line),
                             (col.alignRight() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, q(col.caption));
            captions.push_back(col.caption);
        }
        text.push_back(joinCells(captions));
        y += layout.line;
        painter.drawLine(QPointF(0, y), QPointF(layout.width, y));
        // Bands always start at bodyTop, whatever the header drew.
        y = layout.bodyTop;

        auto cells = [&](const std::vector<std::string>& values, const QFont& font) {
            painter.setFont(font);
            QFontMetricsF fm(font, &device);
            // Cells past the last column and empty cells are skipped. Left-aligned texts are
            // elided to the column width; right-aligned values are drawn without eliding.
            for (std::size_t c = 0; c < values.size() && c < layout.x.size(); ++c) {
                if (values[c].empty())
                    continue;
                const auto& col = definition_.columns[c];
                QString s = q(values[c]);
                if (!col.alignRight())
                    s = fm.elidedText(s, Qt::ElideRight, layout.w[c]);
                painter.drawText(QRectF(layout.x[c], y, layout.w[c], layout.line),
                                 (col.alignRight() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, s);
            }
        };

        for (const ReportBand& band : bands) {
            // One line height of indent for each nesting level.
            double indent = layout.line * band.level;
            switch (band.kind) {
            case ReportBand::Kind::Detail:
                cells(band.cells, layout.body);
                text.push_back(joinCells(band.cells));
                break;
            case ReportBand::Kind::GroupHeader:
                painter.setFont(layout.bold);
                // Drawn half a line down inside its 1.5-line band.
                painter.drawText(QRectF(indent, y + layout.line * 0.5, layout.width - indent, layout.line),
                                 Qt::AlignLeft | Qt::AlignTop, q(band.text));
                text.push_back(band.text);
                break;
            case ReportBand::Kind::GroupFooter:
            case ReportBand::Kind::ReportFooter: {
                if (band.kind == ReportBand::Kind::ReportFooter)
                    painter.drawLine(QPointF(0, y + layout.line * 0.2), QPointF(layout.width, y + layout.line * 0.2));
                // A footer moves y for its own lines and restores it afterwards, so the common
                // advance by bandHeight below applies unchanged.
                double top = y;
                y += layout.line * 0.3;
                painter.setFont(layout.bold);
                QFontMetricsF fm(layout.bold, &device);
                // Clamped to zero when the indent passes the caption's end.
                const double room = std::max(0.0, layout.captionEnd - indent);
                painter.drawText(QRectF(indent, y, room, layout.line), Qt::AlignLeft | Qt::AlignTop,
                                 fm.elidedText(q(band.text), Qt::ElideRight, room));
                if (layout.footerOwnLine)
                    y += layout.line;
                cells(band.cells, layout.bold);
                // The page text mirrors the layout: one text line per drawn line.
                if (layout.footerOwnLine) {
                    text.push_back(band.text);
                    text.push_back(joinCells(band.cells));
                } else {
                    std::vector<std::string> line{band.text};
                    line.insert(line.end(), band.cells.begin(), band.cells.end());
                    text.push_back(joinCells(line));
                }
                y = top;
                break;
            }
            }
            y += layout.bandHeight(band);
        }

        painter.setFont(layout.body);
        // pageCount comes from the counting pass above.
        std::string pageNo = "Page " + std::to_string(page + 1) + " of " + std::to_string(pageCount);
        painter.drawText(QRectF(0, layout.height - layout.line, layout.width, layout.line),
                         Qt::AlignHCenter | Qt::AlignTop, q(pageNo));
        text.push_back(pageNo);
        // Every page is painted, but only the first kPageTextsKept pages' texts are stored.
        if (pages_.size() < kPageTextsKept)
            pages_.push_back(std::move(text));
        ++page;
    };
    ReportPager pager(height, layout.bodyTop, layout.bodyBottom, paintPage);
    replay(pager);
    painter.end();
}

void ReportRenderer::writePdf(const std::filesystem::path& file)
{
    // A bare file name is checked against the current folder.
    requireOutputFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
    // A name of this run's own, so that two runs writing the same PDF never
    // write into one file; whatever stops the run removes it.
    const std::filesystem::path temp = temporaryName(file);
    try {
        {
            // The writer lives in its own scope, so it is destroyed and no longer holds the file
            // when the rename runs.
            QPdfWriter writer(QString::fromStdString(pathToUtf8(temp)));
            // 300 pixels per inch, the unit in which Layout's sizes come out for a PDF.
            writer.setResolution(300);
            writer.setTitle(q(definition_.title));
            writer.setCreator(QStringLiteral("Wholesale distribution back office"));
            writer.setPageSize(QPageSize(QPageSize::Letter));
            setUpPage(writer);
            paint(writer);
        }
        std::error_code ec;
        // The error-code overload keeps a failed rename from throwing a filesystem exception; the
        // failure is raised as a platform Error instead.
        std::filesystem::rename(temp, file, ec);
        if (ec)
            throw Error(err::PathFileAccess, "Path/File access error: " + pathToUtf8(file));
    } catch (...) {
        // Any exception, including a failed rename, removes the temporary file before it
        // propagates.
        deleteFileIfExists(temp);
        throw;
    }
}

// ---- Settings and interception ---------------------------------------------

void setReportCompanyName(std::function<std::string()> companyName)
{
    companyNameStore() = std::move(companyName);
}

ReportInterceptor setReportInterceptor(ReportInterceptor interceptor)
{
    // The swap leaves the replaced interceptor in the parameter, which is returned so the caller
    // can restore it.
    std::swap(interceptorStore(), interceptor);
    return interceptor;
}

// The previous interceptor is kept and put back by the destructor, so nested recorders restore in
// reverse order.
RecordingReports::RecordingReports()
    : previous_(setReportInterceptor([this](const ReportRequest& r) { requests.push_back(r); }))
{
}

RecordingReports::~RecordingReports()
{
    setReportInterceptor(std::move(previous_));
}

// ---- Running ------------------------------------------------------------------

ReportRun runReport(const ReportRequest& request, Database& db, QWidget* parent, const ReportCatalogue& catalogue)
{
    ReportRun run;
    // Checked before the catalogue lookup and the renderer's query, so an intercepted request
    // reads nothing from the database.
    if (interceptorStore()) {
        interceptorStore()(request);
        run.intercepted = true;
        return run;
    }
    const ReportDefinition& definition = catalogue.get(request.reportFile);
    std::string company = companyNameStore() ? companyNameStore()() : std::string();
    // The rows are read here, so a query failure throws before any printer, preview or file is
    // opened.
    ReportRenderer renderer(definition, request, db, company);
    const std::string docName = definition.title.empty() ? request.reportName() : definition.title;

    auto toPrinter = [&] {
        auto printer = openPrinter(docName, &run.pdfFile);
        // A copy count of zero or less becomes one.
        printer->setCopyCount(std::max(1, request.copies));
        renderer.setUpPage(*printer);
        renderer.paint(*printer);
        run.pages = renderer.pages();
    };
    switch (request.destination) {
    case ReportDestination::PdfFile:
        if (request.pdfFile.empty())
            throw Error(err::InvalidProcedureCall, "No PDF file named for report " + request.reportName());
        renderer.writePdf(request.pdfFile);
        run.pdfFile = request.pdfFile;
        run.pages = renderer.pages();
        break;
    case ReportDestination::Printer:
        toPrinter();
        break;
    case ReportDestination::Preview: {
        // While a PDF folder is set, a preview goes through the printer path, and so to a PDF
        // file.
        if (!printSettings().pdfFolder.empty()) {
            toPrinter();
            break;
        }
        // The preview calls back into the renderer to set up and paint; run.pages stays empty on
        // this path.
        previewDocument(
            docName, q(request.windowTitle), parent, [&renderer](QPrinter& p) { renderer.setUpPage(p); },
            [&renderer](QPrinter& p) { renderer.paint(p); });
        break;
    }
    }
    run.rowCount = renderer.rowCount();
    return run;
}

// Only platform::Error is caught and shown; any other exception propagates.
bool runReportOrShowError(const ReportRequest& request, Database& db, QWidget* parent)
{
    try {
        runReport(request, db, parent);
        return true;
    } catch (const Error& e) {
        showErrorMessage(e);
        return false;
    }
}

}  // namespace platform::ui
