/*
 * Tests the Qt text printer and the logic-side printer it stands behind. With a PDF folder in the
 * print settings, each document becomes a PDF named after its title; a repeated title gets a
 * numbered name and awkward characters are replaced. A missing folder raises DriveNotReady.
 * textPrinter() throws logic_error unless a printer such as RecordingTextPrinter is installed.
 * With no folder set, a modal preview opens instead. Each test saves the print settings first and
 * puts them back afterwards.
 */
#include "platform/files.h"
#include "platform/text_printer.h"
#include "platform/ui/printing.h"
#include "platform/ui/text_printer.h"

#include "common/modal_qt.h"
#include "common/temp_folder.h"

#include <QPrintPreviewWidget>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using testing::ElementsAre;
using testsupport::readBytes;
using testsupport::TempFolder;

namespace {

// Sends printing to PDF files in a folder of its own for one test.
class PrintToPdf {
public:
    // Keeps the current settings so that the destructor can restore them after the PDF folder is
    // pointed at the temporary folder.
    PrintToPdf() : saved_(ui::printSettings()) { ui::setPrintSettings({"", dir_.path()}); }
    // The destructor body runs before the members are destroyed, so the settings stop naming the
    // folder before the folder is removed.
    ~PrintToPdf() { ui::setPrintSettings(saved_); }
    const TempFolder& dir() const { return dir_; }

private:
    TempFolder dir_;
    ui::PrintSettings saved_;
};

}  // namespace

TEST(TextPrinter, PrintsToAPdfFileNamedAfterTheDocument)
{
    PrintToPdf pdf;
    ui::QtTextPrinter printer;
    // Covers an empty line, non-ASCII text, a tab and a 400-character line.
    std::vector<std::string> log = {"Processing occurring ...", "", "Caf\u00E9 \u20AC 12.50\tcolumn",
                                    std::string(400, 'W')};
    for (int i = 0; i < 150; ++i)  // more than one page
        log.push_back("Line " + std::to_string(i));
    printer.print("Import Log", log);

    const fs::path first = pdf.dir() / "Import Log.pdf";
    EXPECT_EQ(printer.lastPdf(), first);
    const std::string bytes = readBytes(first);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_GT(bytes.size(), 1000u);

    // A second document does not overwrite the first; an awkward title still
    // makes a file name.
    printer.print("Import Log", {"again"});
    printer.print("Warnings: 12/12/2026", {});
    // The repeated title becomes "Import Log (2)". The colon and the slashes in "Warnings:
    // 12/12/2026" each become an underscore.
    EXPECT_THAT(pdf.dir().names(), ElementsAre("Import Log (2).pdf", "Import Log.pdf", "Warnings_ 12_12_2026.pdf"));
}

TEST(TextPrinter, MissingPdfFolderIsDriveNotReady)
{
    const auto saved = ui::printSettings();
    TempFolder dir;
    ui::setPrintSettings({"", dir / "missing"});
    ui::QtTextPrinter printer;
    try {
        printer.print("Summary", {"x"});
        ADD_FAILURE() << "printed";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DriveNotReady);
    }
    ui::setPrintSettings(saved);
}

TEST(TextPrinter, LogicPrintsThroughTheInstalledPrinter)
{
    // No printer is installed outside the block below, so this call throws.
    EXPECT_THROW(textPrinter().print("nobody", {}), std::logic_error);
    {
        RecordingTextPrinter recorder;
        textPrinter().printText("Import Log", "Processing occurring ...\r\nline 2\rline 3\n\r\n");
        ASSERT_EQ(recorder.documents.size(), 1u);
        EXPECT_EQ(recorder.documents[0].title, "Import Log");
        EXPECT_THAT(recorder.documents[0].lines, ElementsAre("Processing occurring ...", "line 2", "line 3", ""));
    }
    // Leaving the block uninstalls the recorder, so the call throws again.
    EXPECT_THROW(textPrinter().print("nobody", {}), std::logic_error);
}

// Without a PDF folder set, a document opens on screen, where it can go to a
// printer or into a PDF file even on a workstation with no printer.
TEST(TextPrinter, ShowsTheDocumentInAPreviewAtThePagesWidth)
{
    const auto saved = ui::printSettings();
    ui::setPrintSettings({});
    QString title;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    int pages = 0;
    // The hook records the preview's title, zoom mode and page count, then closes the dialog so
    // that print() can return.
    testsupport::whenModalShown([&](QWidget* modal) {
        title = modal->windowTitle();
        if (auto* view = modal->findChild<QPrintPreviewWidget*>()) {
            zoom = view->zoomMode();
            pages = view->pageCount();
        }
        modal->close();
    });
    ui::QtTextPrinter printer;
    std::vector<std::string> summary(90, "Records processed");
    EXPECT_NO_THROW(printer.print("MSA File Creation", summary));
    ui::setPrintSettings(saved);

    EXPECT_EQ(title, "MSA File Creation");
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
    EXPECT_EQ(pages, 2);
    // A preview writes no PDF file.
    EXPECT_TRUE(printer.lastPdf().empty());
}
