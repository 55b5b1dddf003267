/*
 * Tests the message service two ways and a replaceable clock. ScriptedMessages makes itself what
 * messages() returns while it lives, stacking over any earlier one and restoring it when
 * destroyed; it records each box and input request and answers from queues it was given, and with
 * none installed a box throws std::logic_error. The on-screen tests register a callback with
 * whenModalShown before the box is shown, so the callback reads and answers the dialog inside its
 * modal loop. A fixed clock is installed for a scope and moved across a year end in both
 * directions.
 */
#include "common/modal_qt.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/ui/qt_messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace platform;
using testing::ElementsAre;
using testsupport::whenModalShown;

TEST(ScriptedMessages, RecordsEveryBoxAndAnswersFromTheQueue)
{
    ScriptedMessages script;
    // Two answers, used by the first two boxes in order; the third box finds the queue empty.
    script.answer({Answer::No, Answer::Retry});

    EXPECT_EQ(messages().show("Data Verified ... OK to process ?", "Data Import", Buttons::YesNo), Answer::No);
    EXPECT_EQ(messages().show("Disk error", "Copy", Buttons::RetryCancel, Icon::Critical), Answer::Retry);
    // Queue empty: the default button, as Enter would press it.
    EXPECT_EQ(messages().show("Delete?", "Confirm", Buttons::YesNo, Icon::Question, DefaultButton::Second),
              Answer::No);
    // The queue is still empty, so askYesNo gets its box's default and reports it as true.
    EXPECT_TRUE(messages().askYesNo("Continue?"));
    // Text only, so a single OK box; as the last one shown it is checked below for the fallback
    // title and its OK answer.
    messages().show("Item found: Widget");

    EXPECT_THAT(script.texts(), ElementsAre("Data Verified ... OK to process ?", "Disk error", "Delete?",
                                            "Continue?", "Item found: Widget"));
    const auto& shown = script.shown();
    EXPECT_EQ(shown[0].request.title, "Data Import");
    EXPECT_EQ(shown[0].request.buttons, Buttons::YesNo);
    EXPECT_EQ(shown[1].request.icon, Icon::Critical);
    // A box that names no title shows the application's title.
    EXPECT_EQ(script.last().request.title, applicationTitle());
    EXPECT_EQ(script.last().answer, Answer::OK);
    // Both queued answers were used up, none left over.
    EXPECT_EQ(script.pendingAnswers(), 0u);
}

TEST(ScriptedMessages, AnAnswerTheBoxDoesNotOfferIsATestMistake)
{
    ScriptedMessages script;
    script.answer(Answer::Yes);
    // A queued Yes for a box that offers only OK throws rather than returning an answer the box
    // cannot give.
    EXPECT_THROW(messages().show("Done.", "Import"), std::logic_error);

    // A fallback answer applies only to the boxes that offer it.
    script.clear();
    script.setDefaultAnswer(Answer::Cancel);
    EXPECT_EQ(messages().show("Go on?", "", Buttons::OKCancel), Answer::Cancel);
    // Cancel is not offered by an OK-only box, so the fallback is passed over and OK comes back.
    EXPECT_EQ(messages().show("Done."), Answer::OK);
}

TEST(ScriptedMessages, InputBoxRepliesCancelAndDefaultText)
{
    ScriptedMessages script;
    // Each call queues one input reply, in order; the third input finds none and returns its
    // preset "100".
    script.reply("3").replyCancel();
    EXPECT_EQ(messages().input("Line Number To Change:", "Order Entry"), "3");
    EXPECT_EQ(messages().input("Line Number To Delete:", "Order Entry"), std::nullopt);
    EXPECT_EQ(messages().input("Start at:", "", "100"), "100");
    ASSERT_EQ(script.asked().size(), 3u);
    EXPECT_EQ(script.asked()[1].request.prompt, "Line Number To Delete:");
    // An empty title falls back to the application's title, as it does for boxes.
    EXPECT_EQ(script.asked()[2].request.title, applicationTitle());
}

TEST(ScriptedMessages, InstallsForItsLifetimeAndRestoresThePrevious)
{
    // Nothing is installed outside a ScriptedMessages, so a box throws.
    EXPECT_THROW(messages().show("nobody listens"), std::logic_error);
    {
        ScriptedMessages outer;
        {
            ScriptedMessages inner;
            messages().show("to inner");
            EXPECT_EQ(inner.shown().size(), 1u);
        }
        messages().show("to outer");
        EXPECT_THAT(outer.texts(), ElementsAre("to outer"));

        // Install::No leaves outer installed: this one records nothing shown through messages().
        ScriptedMessages standalone(ScriptedMessages::Install::No);
        messages().show("still outer");
        EXPECT_EQ(outer.shown().size(), 2u);
        EXPECT_TRUE(standalone.shown().empty());
    }
    EXPECT_THROW(messages().show("nobody listens"), std::logic_error);
}

TEST(Clock, FixedClockIsInstalledForAScopeAndMovesAcrossMidnight)
{
    // One minute before midnight at a year end: +2 minutes gives 00:01 on the first day of the
    // next year, then -48 hours gives 00:01 two days before that.
    FixedClock fixed(DateTime(dates::make(2026, 12, 31), std::chrono::hours{23} + std::chrono::minutes{59}));
    {
        ClockScope scope(fixed);
        EXPECT_EQ(today(), dates::make(2026, 12, 31));
        fixed.advance(std::chrono::minutes{2});
        EXPECT_EQ(now(), DateTime(dates::make(2027, 1, 1), std::chrono::minutes{1}));
        fixed.advance(-std::chrono::hours{48});
        EXPECT_EQ(now(), DateTime(dates::make(2026, 12, 30), std::chrono::minutes{1}));
    }
    // With the scope gone the fixed clock is no longer current; the real clock's time of day stays
    // under 86400 seconds, one day.
    EXPECT_NE(&currentClock(), &fixed);
    const DateTime real = now();
    EXPECT_TRUE(real.date.ok());
    EXPECT_LT(real.time.count(), 86400);
}

// ---- The message service on screen ----------------------------------------

namespace {

struct BoxSeen {
    QString title, text;
    QStringList buttons;
    QString defaultButton;
    // NoIcon and AutoText are the starting values, so a callback that never ran leaves them
    // unchanged.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Shows the box and answers it by clicking the button captioned `click`.
Answer answerBox(const MessageRequest& request, const QString& click, BoxSeen& seen)
{
    // Registered before show so that it runs once the modal box is up; a failed ASSERT returns
    // only from this lambda.
    whenModalShown([&seen, click](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        // An empty string stands for a box with no default button.
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            if (b->text() == click)
                target = b;
        }
        ASSERT_NE(target, nullptr) << click.toStdString();
        target->click();
    });
    ui::QtMessages qt;
    return static_cast<Messages&>(qt).show(request);
}

}  // namespace

TEST(QtMessages, ShowsTheTextsAndButtonsWordForWordAndReturnsTheClick)
{
    BoxSeen seen;
    const Answer a = answerBox({"Data Verified ... OK to process ?\r\n\r\nDate: 12/12/2026", "Data Import",
                                Buttons::YesNo, Icon::Question, DefaultButton::Second},
                               "&No", seen);
    EXPECT_EQ(a, Answer::No);
    EXPECT_EQ(seen.title, "Data Import");
    // Each CRLF pair in the request reaches the box as a single line feed, and plain text keeps
    // characters such as < and & literal.
    EXPECT_EQ(seen.text, "Data Verified ... OK to process ?\n\nDate: 12/12/2026");
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_THAT(seen.buttons, testing::UnorderedElementsAre("&Yes", "&No"));
    EXPECT_EQ(seen.defaultButton, "&No");
}

TEST(QtMessages, UntitledBoxTakesTheApplicationsTitle)
{
    // The title is process-wide, so it is put back after the box for the tests that follow.
    const std::string saved = applicationTitle();
    setApplicationTitle("Distribution");
    BoxSeen seen;
    EXPECT_EQ(answerBox({"Price <5.00> & up", "", Buttons::AbortRetryIgnore, Icon::Critical, DefaultButton::Third},
                        "&Retry", seen),
              Answer::Retry);
    setApplicationTitle(saved);
    EXPECT_EQ(seen.title, "Distribution");
    EXPECT_EQ(seen.text, "Price <5.00> & up");
    EXPECT_THAT(seen.buttons, testing::UnorderedElementsAre("&Abort", "&Retry", "&Ignore"));
    // DefaultButton::Third on AbortRetryIgnore picks Ignore, the third button.
    EXPECT_EQ(seen.defaultButton, "&Ignore");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

TEST(QtMessages, ClosingTheBoxAnswersCancel)
{
    // Rejecting the dialog, as closing it would, gives Cancel.
    whenModalShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    ui::QtMessages qt;
    EXPECT_EQ(static_cast<Messages&>(qt).show("Copy?", "Copy", Buttons::YesNoCancel), Answer::Cancel);
}

TEST(QtMessages, InputBoxGivesTheTextOrNothingOnCancel)
{
    ui::QtMessages qt;
    Messages& service = qt;
    QString prompt, title, preset;
    whenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        prompt = dialog->labelText();
        title = dialog->windowTitle();
        preset = dialog->textValue();
        // Non-ASCII text typed into the dialog must come back whole in the returned string.
        dialog->setTextValue(QStringLiteral("caf\u00E9 4"));
        dialog->accept();
    });
    EXPECT_EQ(service.input("Line Number To Change:", "Order Entry", "1"), "caf\u00E9 4");
    EXPECT_EQ(prompt, "Line Number To Change:");
    EXPECT_EQ(title, "Order Entry");
    EXPECT_EQ(preset, "1");

    whenModalShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // A rejected input dialog gives no value at all, not an empty string.
    EXPECT_EQ(service.input("Line Number To Delete:", "Order Entry"), std::nullopt);
}
