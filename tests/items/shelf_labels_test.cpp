/*
 * Tests shelf labels for items. Each label is a fixed header, five body lines (description, pack,
 * item number, barcode and price) and a closing "P1", making 7 + 5 + 1 = 13 lines. labelRunLines
 * builds the lines for a list of items, which a customer filter can narrow to the items that
 * customer bought in a date range. writeLabels writes them with CRLF endings to the device path
 * read from a site setting. Also covered are the larger layout, a price that keeps its point under
 * any locale, the refusals without a usable device, and the dialog's checks.
 */
#include "item_fixture.h"

#include "common/error_number.h"
#include "common/user_locale.h"
#include "items/shelf_labels.h"
#include "items/ui/shelf_label_dialog.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/site_settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace itemtests {
namespace {

using platform::dates::make;

std::vector<std::string> header() { return {"", "N", "Q203,24", "q457", "S2", "D8", "ZT"}; }

std::vector<std::string> label(std::vector<std::string> body)
{
    auto lines = header();
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("P1");
    return lines;
}

class ShelfLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The quotes in this description must come out backslash-escaped on the label.
        data.addItem(42, {{"Description", Value("12\" Sub \"Deluxe\" Roll")}, {"Pack", Value(24)},
                          {"Price1", Value(1.5)}});
        // A null pack prints as "Pack:" with nothing after it.
        data.addItem(7, {{"Description", Value("Gum")}, {"Pack", Value::null()}, {"Price1", Value(12)}});
        data.addItem(8, {{"Description", Value("Mints")}, {"Pack", Value(6)}, {"Price1", Value(0.99)}});
    }
    void sale(int customer, int item, platform::Date date)
    {
        data.add("Item_Tracking", {{"C_Number", Value(customer)}, {"Item_Number", Value(item)},
                                   {"Invoice_Date", Value(date)}});
    }

    ItemData data;
};

TEST_F(ShelfLabels, TwoItemsGoToTheDeviceLineByLine)
{
    shell::writeSiteSetting(*data.db, shell::kLabelDeviceSetting, platform::pathToUtf8(data.folder.path() / "lpt1.txt"));
    const auto lines = items::labelRunLines(*data.db, {42, 7}, {});
    items::writeLabels(items::labelDevice(*data.db), lines);

    // Prices print with $ and two decimals: 1.5 gives $1.50 and 12 gives $12.00.
    auto expected = label({"A10,10,0,2,1,1,N,\"12\\\" Sub \\\"Deluxe\\\" Roll\"", "A10,35,0,2,1,1,N,\"Pack:24\"",
                           "A10,64,0,4,1,1,N,\"# 42\"", "B205,45,0,1E,2,2,45,N,\"42\"", "A10,110,0,2,1,1,N,\"$1.50\""});
    const auto second = label({"A10,10,0,2,1,1,N,\"Gum\"", "A10,35,0,2,1,1,N,\"Pack:\"", "A10,64,0,4,1,1,N,\"# 7\"",
                               "B205,45,0,1E,2,2,45,N,\"7\"", "A10,110,0,2,1,1,N,\"$12.00\""});
    expected.insert(expected.end(), second.begin(), second.end());

    const std::string written = platform::readTextFile(data.folder.path() / "lpt1.txt");
    std::string joined;
    for (const auto& l : expected)
        joined += l + "\r\n";
    EXPECT_EQ(written, joined);
    EXPECT_EQ(platform::splitLines(written), expected);
}

TEST_F(ShelfLabels, TheLargerLayoutPadsTheTextsAndShowsSixDigits)
{
    // The large layout pads each text with two spaces and shows the item number as six digits, so
    // 7 becomes 000007.
    const auto lines = items::shelfLabelLines(*items::readLabelItem(*data.db, 7), items::LabelLayout::Large);
    EXPECT_EQ(lines, label({"A10,10,0,2,1,1,N,\"  Gum\"", "A10,35,0,2,1,1,N,\"  Pack:\"",
                            "A45,64,0,5,1,1,N,\"  000007\"", "B100,130,0,1E,2,2,45,N,\"000007\"",
                            "A10,195,0,2,1,1,N,\"  $12.00\""}));
}

TEST_F(ShelfLabels, ThePriceKeepsItsPointUnderEveryUsersLocale)
{
    for (const char* locale : testsupport::kUserLocales) {
        SCOPED_TRACE(locale);
        const testsupport::UserLocale user(locale);
        std::vector<std::string> prices;
        for (const std::string& line : items::labelRunLines(*data.db, {42, 8}, {}))
            if (line.find('$') != std::string::npos)
                prices.push_back(line);
        EXPECT_EQ(prices, (std::vector<std::string>{"A10,110,0,2,1,1,N,\"$1.50\"", "A10,110,0,2,1,1,N,\"$0.99\""}));
    }
}

TEST_F(ShelfLabels, ACustomerFilterTakesOnlyItemsBoughtWithinTheRange)
{
    // The range includes its end date, the sale on the day after does not count, and a sale to
    // another customer does not count either.
    sale(5, 42, make(2026, 3, 31));  // the last day of the range
    sale(5, 7, make(2026, 4, 1));    // the day after
    sale(6, 8, make(2026, 3, 15));   // another customer
    items::LabelFilter filter{5, make(2026, 3, 1), make(2026, 3, 31)};
    EXPECT_TRUE(items::boughtInRange(*data.db, filter, 42));
    EXPECT_FALSE(items::boughtInRange(*data.db, filter, 7));
    const auto lines = items::labelRunLines(*data.db, {8, 7, 42}, filter);
    // Only item 42 qualifies: one label of 13 lines, where index 9 (after the 7 header lines, the
    // description and the pack) is its number line.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[9], "A10,64,0,4,1,1,N,\"# 42\"");

    filter.labelCust = 9;  // bought nothing: no label at all
    EXPECT_TRUE(items::labelRunLines(*data.db, {8, 7, 42}, filter).empty());
    // No filter: every item, in the order given.
    const auto all = items::labelRunLines(*data.db, {8, 7, 42}, {});
    // Three labels of 13 lines each. Index 10 is the first label's barcode, for item 8, and index
    // 36 (26 + 10) the third label's, for item 42, so the order given is kept.
    ASSERT_EQ(all.size(), 39u);
    EXPECT_EQ(all[10], "B205,45,0,1E,2,2,45,N,\"8\"");
    EXPECT_EQ(all[36], "B205,45,0,1E,2,2,45,N,\"42\"");
}

TEST_F(ShelfLabels, WithoutADeviceOrWithAnUnwritableOneTheRunIsRefused)
{
    // With no device setting, labelDevice raises PathFileAccess. Writing into a folder that does
    // not exist raises PathNotFound.
    EXPECT_EQ(testsupport::errorNumber([&] { items::labelDevice(*data.db); }), platform::err::PathFileAccess);
    EXPECT_EQ(testsupport::errorNumber([&] { items::writeLabels(data.folder.path() / "no such folder" / "lpt1", {"N"}); }),
              platform::err::PathNotFound);
}

TEST_F(ShelfLabels, TheDialogChecksItsBoxesAndPrintsToTheConfiguredDeviceOnly)
{
    platform::ScriptedMessages messages;
    // A fixed clock so that both date boxes start at that day, shown as MM/DD/YYYY.
    platform::FixedClock clock{platform::DateTime(make(2026, 3, 31))};
    platform::ClockScope clockScope{clock};
    const auto device = data.folder.path() / "labels.prn";
    sale(5, 42, make(2026, 3, 31));

    items::ui::ShelfLabelDialog dialog({8, 7, 42});
    EXPECT_EQ(dialog.txtStartDate->text(), "03/31/2026");
    EXPECT_EQ(dialog.txtEndDate->text(), "03/31/2026");
    dialog.txtCustomer->setText("5");
    // Without a device the run is refused with kNoLabelDeviceText and printed stays 0.
    dialog.cmdOK->click();  // no device set: refused, nothing printed
    EXPECT_EQ(messages.last().request.text, items::kNoLabelDeviceText);
    EXPECT_EQ(dialog.printed, 0);

    shell::writeSiteSetting(*data.db, shell::kLabelDeviceSetting, platform::pathToUtf8(device));
    // Month 13 and day 45 are refused with "Invalid Date".
    dialog.txtEndDate->setText("13/45/2026");
    dialog.cmdOK->click();
    EXPECT_EQ(messages.last().request.title, "Invalid Date");

    dialog.txtEndDate->setText("03/31/2026");
    dialog.cmdOK->click();
    // Customer 5 bought only item 42 on 03/31, so the single label printed has "# 42" at index 9.
    EXPECT_EQ(dialog.printed, 1);
    EXPECT_EQ(platform::splitLines(platform::readTextFile(device))[9], "A10,64,0,4,1,1,N,\"# 42\"");
}

}  // namespace
}  // namespace itemtests
