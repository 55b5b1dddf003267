#pragma once
// Draws a report definition's rows onto pages: a preview window, the
// printer, or a PDF file. Every page carries the distributor's name, the
// report's title and selection line, the column headings, and its number;
// groups get a header line and a footer with their totals. A label report
// draws each row as a label of its sheet instead.

#include "platform/report.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace platform::ui {

// The text of one laid-out page, a line per entry; the cells of a line are
// joined by two blanks. A label page holds each label's lines in turn. Kept so that tests read what a page holds.
using ReportPageText = std::vector<std::string>;

// How many pages' texts a paint keeps: a long report keeps those of its
// first pages only, so that drawing it holds no more as it grows.
inline constexpr std::size_t kPageTextsKept = 200;

class ReportRenderer {
public:
    // Reads the rows from `db` at once, into a spool of bands (BandSpool)
    // that every paint draws from (a label report: the rows themselves).
    ReportRenderer(const ReportDefinition& definition, const ReportRequest& request, Database& db,
                   std::string companyName);
    ~ReportRenderer();
    ReportRenderer(const ReportRenderer&) = delete;
    ReportRenderer& operator=(const ReportRenderer&) = delete;

    // The definition's orientation and the report's margins, before painting
    // (a preview lets the user change them afterwards).
    void setUpPage(QPagedPaintDevice& device) const;
    // Lays the report out for the device's pages as they are set and paints
    // every page, from the spool: once through to count the pages (each page
    // shows "Page n of m"), once to draw them, holding one page at a time.
    void paint(QPagedPaintDevice& device);
    // Writes the PDF under a temporary name of its own and renames it into
    // place; a run that fails leaves no file behind.
    void writePdf(const std::filesystem::path& file);
    // The texts of the last paint's pages (at most kPageTextsKept).
    const std::vector<ReportPageText>& pages() const { return pages_; }
    // Where each column stood in the last paint, as fractions of the width
    // the page gives the report.
    struct ColumnSpan {
        double left = 0;
        double width = 0;
    };
    const std::vector<ColumnSpan>& columns() const { return columns_; }
    // The rows read.
    std::size_t rowCount() const { return rowCount_; }

private:
    struct Layout;
    void paintLabels(QPagedPaintDevice& device);
    const ReportDefinition& definition_;
    ReportRequest request_;
    std::string companyName_;
    ReportData labelRows_;
    std::vector<ReportPageText> pages_;
    std::vector<ColumnSpan> columns_;
    std::unique_ptr<BandSpool> spool_;
    std::size_t rowCount_ = 0;
    // The longest texts of each column, kept as the bands stream by, so the
    // columns can be sized without reading the report twice.
    struct WidestCells {
        std::vector<std::vector<std::string>> detail;  // body font
        std::vector<std::vector<std::string>> totals;  // bold font
        void add(const ReportBand& band);
    };
    WidestCells widest_;
};

// Where a run went and what it printed.
struct ReportRun {
    bool intercepted = false;             // taken by an interceptor, nothing drawn
    std::filesystem::path pdfFile;        // set when a PDF was written
    std::size_t rowCount = 0;
    std::vector<ReportPageText> pages;    // empty for a preview
};

// The distributor's name for the page header, asked for at every run; set
// by start-up. Printer output follows the print settings of ui/printing.h
// (a PDF file per document when a PDF folder is set).
void setReportCompanyName(std::function<std::string()> companyName);

// Tests of screens: see every request instead of running it.
using ReportInterceptor = std::function<void(const ReportRequest&)>;
// Installs `interceptor` (empty: none) and returns the one it replaces.
ReportInterceptor setReportInterceptor(ReportInterceptor interceptor);

// Keeps every request run while it lives, drawing nothing.
class RecordingReports {
public:
    RecordingReports();
    ~RecordingReports();
    RecordingReports(const RecordingReports&) = delete;
    RecordingReports& operator=(const RecordingReports&) = delete;

    std::vector<ReportRequest> requests;

private:
    ReportInterceptor previous_;
};

// Runs a request as a report control ran one: the catalogue's definition,
// its rows from `db`, drawn to the request's destination (a preview window
// over `parent` titled with the request's window title, the printer, or the
// request's PDF file). While printing goes to PDF files (ui/printing.h), a
// preview is written to a PDF file as the printer's output is, as there is
// no one to look at a window. Throws platform::Error (53 for a report with no
// definition, the database's errors).
ReportRun runReport(const ReportRequest& request, Database& db, QWidget* parent = nullptr,
                    const ReportCatalogue& catalogue = ReportCatalogue::instance());
// As runReport, but a failure is shown in the system's error message (the
// description, titled "Error: " and the number); false then.
bool runReportOrShowError(const ReportRequest& request, Database& db, QWidget* parent = nullptr);

}  // namespace platform::ui
