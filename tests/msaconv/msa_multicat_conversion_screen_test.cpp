// The conversion screen: its import folder states and Auto Run's order of
// messages, ending with the input file deleted and the steps disabled.

#include "multicat/multicat_records.h"

#include "common/main_data.h"
#include "msaconv/ui/msa_multicat_conversion.h"
#include "platform/files.h"
#include "platform/messages.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace mctest;
using msaconv::ui::MSA_MULTICAT_Conversion;
using platform::Answer;

class ConversionScreen : public ::testing::Test {
protected:
    testsupport::MainData data;
    platform::ScriptedMessages messages;
    // The import folder is a "data" folder inside the test folder. The fixture does not create it,
    // so each test decides whether it exists.
    std::filesystem::path importFolder = data.folder / "data";
};

TEST_F(ConversionScreen, MissingAndEmptyImportFolders)
{
    {
        // With no import folder the screen reports failedToOpen, and its message joins two parts
        // with " : ".
        MSA_MULTICAT_Conversion screen;
        EXPECT_TRUE(screen.failedToOpen);
        EXPECT_NE(messages.last().request.text.find(" : "), std::string::npos);
    }
    platform::createFolder(importFolder);
    // Clearing here means the check below sees only the second screen's messages.
    messages.clear();
    MSA_MULTICAT_Conversion screen;
    EXPECT_FALSE(screen.failedToOpen);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"No files were found to import."});
    // An empty folder leaves the steps disabled but Auto Run enabled, and Auto Run then says there
    // is no file.
    EXPECT_FALSE(screen.Command1->isEnabled());
    EXPECT_FALSE(screen.Command7->isEnabled());
    EXPECT_TRUE(screen.Command9->isEnabled());
    screen.Command9_Click();  // Auto Run reads no file
    EXPECT_EQ(messages.last().request.text, "There is no file to process.");
}

TEST_F(ConversionScreen, AutoRunThenDeletingTheFile)
{
    platform::createFolder(importFolder);
    {
        // Writing in binary keeps the "\r\n" line ends exactly as written. The file holds one
        // customer, one item and one purchase of 3.
        std::ofstream out(importFolder / "week.qvm", std::ios::binary);
        for (const auto& line :
             {hid("CIGS", "T", "0001"), sid("00000007", "Corner", "", "", "", "", "Retail", 'Y'),
              bid({"1", "000000000101", "Kings", "", "000020", 'N', "003231", ' ', "", "00000005.00"}),
              pur("00000007", "000000000101", "00000003.00")})
            out << line << "\r\n";
    }
    MSA_MULTICAT_Conversion screen;
    ASSERT_EQ(screen.File1->count(), 1);
    // Two triggers toggle the checkable menu entry back to unchecked.
    screen.mnuDelC->trigger();
    screen.mnuDelC->trigger();
    EXPECT_FALSE(screen.mnuDelC->isChecked());

    // Answers are handed out in order to Auto Run's prompts. The final Yes leads to the input
    // file's deletion even though mnuDelC is unchecked.
    messages.answer({Answer::OK, Answer::OK, Answer::Yes});
    screen.Command9_Click();
    const auto texts = messages.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Customer Processing Complete. New Customers Added= 1");
    EXPECT_EQ(texts[1].rfind("Item Processing Complete", 0), 0u);
    EXPECT_EQ(texts[2].rfind("Import File Totals", 0), 0u);
    EXPECT_EQ(texts[3], "Auto Run Complete");
    // Only the purchase record adds to Item_Tracking, giving the 3 it carried.
    EXPECT_EQ(data.db->scalar("SELECT SUM(Quantity_Shipped) FROM Item_Tracking").toDouble(), 3);
    EXPECT_FALSE(std::filesystem::exists(importFolder / "week.qvm"));
    EXPECT_EQ(screen.File1->count(), 0);
    EXPECT_FALSE(screen.Command1->isEnabled());
    EXPECT_TRUE(screen.Command9->isEnabled());
}

// Add Items names the records it refused in a file of the data folder (not
// of the import folder, whose files the screen lists) and its box gives it.
TEST_F(ConversionScreen, AddItemsGivesTheFileOfTheDataFolderThatNamesTheRefusedRecords)
{
    // The first BID has an empty SKU and is refused. The second is added with 3 on hand, so the
    // message reports 1 record and QTY ONHAND = 3.
    platform::createFolder(importFolder);
    {
        std::ofstream out(importFolder / "week.qvm", std::ios::binary);
        for (const auto& line :
             {bid({"1", "", "No code", "", "000020", 'N', "003231", ' ', "", "00000005.00"}),
              bid({"2", "000000000101", "Kings", "", "000020", 'N', "003231", ' ', "", "00000003.00"})})
            out << line << "\r\n";
    }
    MSA_MULTICAT_Conversion screen;
    screen.Command2_Click();
    // The refused list is written to the data folder, not the import folder, so it never appears
    // in the screen's file list.
    const std::filesystem::path refused = data.folder / "warnings_bid.txt";
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"BID records refused for having no SKU number: 1\r\n\r\nThe file " +
                                            platform::pathToUtf8(refused) + " names each one.",
                                        "Item Processing Complete\r\n\r\nTotal BID Records Added= 1  "
                                        "QTY ONHAND = 3"}));
    EXPECT_EQ(platform::readLines(refused),
              (std::vector<std::string>{"BID records of week.qvm refused for having no SKU number:",
                                        "Line 1  UPC: 1  Description: No code  On Hand: 5"}));
    // Add Items leaves the input file in place, so the list still holds it.
    EXPECT_EQ(screen.File1->count(), 1);
}

}  // namespace
