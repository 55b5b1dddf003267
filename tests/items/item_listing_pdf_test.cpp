/*
 * Renders the sort-number item listing to a PDF file for three items and checks the result twice.
 * It first checks the renderer's own page lines, then, when pdftotext is installed, the text read
 * back from the file. Items are inserted out of order with a shared sort number, so the checks
 * cover the sort, its tie-break on item number, a 15-digit UPC, price formatting and the closing
 * count.
 */
#include "item_fixture.h"

#include "items/item_master.h"
#include "platform/ui/report_renderer.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace itemtests {
namespace {

// The text of a PDF as the poppler tools read it, a line per printed line.
std::string pdfText(const std::filesystem::path& pdf)
{
    // Waits up to 30 seconds; if the tool fails or times out, whatever was read so far is
    // returned, possibly empty, and the ordered search below then fails.
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
}

TEST(ItemListingPdf, TheSortNumberListingPrintsEveryItemInItsOrder)
{
    ItemData data;
    // Items 1 and 2 share Sequence 10 and item 3 has 20, so the expected order 1, 2, 3 also
    // requires a tie-break on item number.
    data.addItem(3, {{"Description", Value("Apple Chew")}, {"Sequence", Value(20)}, {"Size", Value("EACH")},
                     {"Pack", Value(24)}, {"Upc_Number", Value(123456789012345.0)}, {"Price1", Value(12.5)}});
    data.addItem(1, {{"Description", Value("Cola Can")}, {"Sequence", Value(10)}, {"Item_Message", Value("A-77")},
                     {"Price1", Value(0.99)}});
    data.addItem(2, {{"Description", Value("Berry Gum")}, {"Sequence", Value(10)}, {"Price_Class", Value(4)}});
    platform::ReportCatalogue catalogue;
    items::registerItemReports(catalogue);
    auto request = items::itemListingRequest(items::ItemListing::BySortNumber, data.folder.path());
    request.destination = platform::ReportDestination::PdfFile;
    request.pdfFile = data.folder / "items.pdf";

    const auto run = platform::ui::runReport(request, *data.db, nullptr, catalogue);

    ASSERT_TRUE(std::filesystem::exists(request.pdfFile));
    EXPECT_EQ(run.rowCount, 3u);
    ASSERT_EQ(run.pages.size(), 1u);
    std::vector<std::string> details;
    // Detail lines are picked by their description words, because the page also holds headings and
    // totals.
    for (const auto& line : run.pages[0])
        if (line.find(" Can") != std::string::npos || line.find(" Gum") != std::string::npos ||
            line.find(" Chew") != std::string::npos)
            details.push_back(line);
    ASSERT_EQ(details.size(), 3u);
    // rfind(text, 0) == 0 means the line begins with that text: the item number, two spaces, then
    // the description.
    EXPECT_EQ(details[0].rfind("1  Cola Can", 0), 0u) << details[0];
    EXPECT_EQ(details[1].rfind("2  Berry Gum", 0), 0u) << details[1];
    EXPECT_EQ(details[2].rfind("3  Apple Chew", 0), 0u) << details[2];
    EXPECT_NE(details[2].find("123456789012345"), std::string::npos) << "a 15-digit UPC prints whole";
    EXPECT_NE(details[2].find("12.50"), std::string::npos);

    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed; the PDF's own text is not read back";
    const std::string text = pdfText(request.pdfFile);
    // Each search starts after the last match, so the strings must appear in this order; the final
    // "3" is the count after "Items Listed".
    std::size_t at = 0;
    for (const char* expected : {"Item Listing", "Item #", "Description", "UPC #", "Cola Can", "A-77", "0.99",
                                 "Berry Gum", "Apple Chew", "123456789012345", "12.50", "Items Listed", "3"}) {
        const auto found = text.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << " not found after offset " << at << " in:\n" << text;
        at = found + std::string(expected).size();
    }
}

}  // namespace
}  // namespace itemtests
