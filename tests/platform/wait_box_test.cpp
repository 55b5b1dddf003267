// The small box that says what a run waits for, offscreen: sized to show
// its title and its words whole, whatever their lengths.

#include "platform/ui/wait_box.h"

#include "common/wait_box_qt.h"
#include "platform/messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ui::WaitBox;

class TitleScope {
public:
    explicit TitleScope(std::string title) : was_(platform::applicationTitle())
    {
        platform::setApplicationTitle(std::move(title));
    }
    ~TitleScope() { platform::setApplicationTitle(was_); }

private:
    std::string was_;
};

// Short words under a long title, words wider than the screen (wrapped
// within it), and a box already shown given words of another length: each
// time the box shows its title and its words whole, no wider than the
// screen, and leaves the screen free.
TEST(WaitBoxTest, ShowsItsTitleAndItsWordsWhole)
{
    const TitleScope title("Vornak/Brellin/U.S. Tobacco Processing, Wholesale Distribution Back Office");
    const std::string shortWords = "Waiting for a.A ....";
    std::string longWords = "Waiting for another member to finish writing";
    for (int i = 0; i < 20; ++i)
        longWords += " a_rather_long_file_name_" + std::to_string(i) + ".QVM";
    longWords += " (up to 30 seconds) ....";
    struct Case {
        const char* what;
        std::vector<std::string> said;  // one after another to the same box
    };
    // clang-format off
    const Case cases[] = {
        {"short words under a long title",      {shortWords}},
        {"words wider than the screen",         {longWords}},
        {"short words, then longer ones",       {shortWords, longWords}},
        {"long words, then shorter ones",       {longWords, shortWords}},
    };
    // clang-format on
    QDialog screen;
    screen.show();
    const int screenWidth = screen.screen()->availableGeometry().width();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaitBox box;
        for (const std::string& words : c.said) {
            SCOPED_TRACE(words.size());
            box.say(words, &screen);
            QApplication::processEvents();
            EXPECT_EQ(testsupport::waitBoxWords(), words);
            EXPECT_EQ(testsupport::waitBoxCuts(), "");
            const QWidget* shown = testsupport::waitBoxLabel()->window();
            EXPECT_LE(shown->frameGeometry().width(), screenWidth);
            EXPECT_FALSE(shown->isModal());
        }
        box.close();
        EXPECT_EQ(testsupport::waitBoxWords(), std::nullopt);
    }
}

}  // namespace
