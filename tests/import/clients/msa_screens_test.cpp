// The MSA client import screens offscreen (their file lists per Data Import
// Type: client_screens_test.cpp): Process Data running their own sales or
// stock routine whatever the type, and the Drumlee screen's option.

#include "import/clients/ui/import_client.h"
#include "client_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace importclients::ui;
using namespace importtest;
using namespace clienttest;
using platform::Answer;

using MakeScreen = std::function<std::unique_ptr<ImportClient>()>;
const MakeScreen morvath = [] { return std::make_unique<ImportMorvath>(); };
const MakeScreen drumlee = [] { return std::make_unique<ImportDrumlee>(); };
const MakeScreen palvero = [] { return std::make_unique<ImportPalvero>(); };

class MsaScreens : public ScreenFixture, public ::testing::Test {};

// No import file is written, so each click ends at a file-not-found message, and the file that
// message names shows which routine the chosen entry ran.
TEST_F(MsaScreens, ProcessDataRunsTheSalesFileForTheFirstEntry_AndTheOnHandFileOtherwise)
{
    // Morvath's sales file is msa_sold.txt and the other two screens use msa_sales.txt; all three
    // share MSA_OnHand.txt for on-hand.
    const std::string sold = notFound("msa_sold.txt"), sales = notFound("msa_sales.txt"),
                      onHand = notFound("MSA_OnHand.txt");
    // The wandport field is the Data Import Type given to dataImportType, and entry is the Combo1
    // index, where -1 leaves nothing selected.
    struct Case {
        MakeScreen make;
        int wandport;
        int entry;
        std::string box;
    } cases[] = {
        {morvath, 14, 0, sold},   {morvath, 14, 1, onHand}, {morvath, 12, 0, sold},   {morvath, 12, -1, onHand},
        {drumlee, 16, 0, sales},  {drumlee, 12, -1, onHand}, {drumlee, 12, 0, sales}, {drumlee, 12, 2, onHand},
        {palvero, 17, 0, sales},  {palvero, 3, 1, onHand},
    };
    // Entry 0 gives the sales file, and every other index (1, 2 or none) gives the on-hand file,
    // whatever the type.
    for (const auto& c : cases) {
        // The type is set before the screen is built, so each case's screen opens under its own
        // type.
        dataImportType(c.wandport);
        const auto screen = c.make();
        screen->Combo1->setCurrentIndex(c.entry);
        // The recorded boxes are cleared so that only this click's messages are compared.
        boxes.clear();
        screen->Command_Inv->click();
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.box}) << c.wandport << " " << c.entry;
        // The button is enabled again once a run has ended, even one that found no file.
        EXPECT_TRUE(screen->Command_Inv->isEnabled()) << c.wandport << " " << c.entry;
    }
}

TEST_F(MsaScreens, DrumleesSuppressOption_StartsCheckedAtEveryOpening_TogglesAndHoldsTheItemLinesBack)
{
    // Every Inventory row gets Item_Message A17, so the file's A17 line is found and only NOPE is
    // missing.
    dataImportType(12);
    item(601);
    db->exec("UPDATE Inventory SET Item_Message = 'A17'");
    // The file is written anew before each click and the confirmation is declined with No, so
    // nothing is posted and only the log text is returned.
    const auto run = [&](ImportDrumlee& screen) {
        file("MSA_OnHand.txt", {"A17\t3", "NOPE\t2"});
        boxes.answer(Answer::No);
        screen.Command_Inv->click();
        return screen.Text1->toPlainText().toStdString();
    };
    {
        ImportDrumlee screen;
        const auto actions = screen.mnuOption->actions();
        // The menu has exactly these two actions, the suppress option first.
        ASSERT_EQ(actions.size(), 2);
        EXPECT_EQ(actions[0], screen.mnuItemIgnore);
        EXPECT_EQ(actions[0]->text().toStdString(), "Suppress Blank Customer Warnings");
        EXPECT_EQ(actions[1], screen.mnuPurge);
        EXPECT_TRUE(screen.mnuItemIgnore->isChecked());
        // Nothing found below the log's heading: the declined run closes it.
        EXPECT_EQ(run(screen), "");
        // An empty log leaves the log frame hidden.
        EXPECT_TRUE(screen.Frame3->isHidden());

        // Triggering the checkable action flips its checked state.
        screen.mnuItemIgnore->trigger();
        EXPECT_FALSE(screen.mnuItemIgnore->isChecked());
        EXPECT_EQ(run(screen), "Processing occurring ...\nWarning: Item Number NOPE not found  QTY= 2");
        // With suppression off, the NOPE warning is logged and the frame is shown.
        EXPECT_FALSE(screen.Frame3->isHidden());
    }
    // A new screen starts checked again, so the unchecked state does not carry over to the next
    // opening.
    ImportDrumlee again;
    EXPECT_TRUE(again.mnuItemIgnore->isChecked());
}

TEST_F(MsaScreens, APalveroRunThroughTheScreen_PostsAndHidesTheLog)
{
    dataImportType(17);
    customer(17);
    item(601);
    // The sales line's fourth field, 1001, is matched to item 601 through Upc_Number.
    db->exec("UPDATE Inventory SET Upc_Number = 1001");
    file("MSA_Sales.txt", {"5001\t1/31/2013\t17\t1001\t2\tGum\t7\t1.5\t10"});
    ImportPalvero screen;
    // Both questions the run asks are answered Yes.
    boxes.answer({Answer::Yes, Answer::Yes});

    screen.Command_Inv->click();

    EXPECT_EQ(tracking(), std::vector<std::string>{"17 0 601 2 2 1/31/2013 5001 1.5"});
    EXPECT_EQ(stock(601), "10/0");
    EXPECT_EQ(boxes.last().request.title, "Data Import Complete");
    EXPECT_TRUE(screen.Frame3->isHidden());
    // After posting, the sales file is gone from the import folder.
    EXPECT_FALSE(inImportFolder("MSA_Sales.txt"));
}

}  // namespace
