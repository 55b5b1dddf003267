// The program's application object: an exception that a screen lets out of
// a slot or an event handler is shown, and the screen and the program carry
// on.

#include "app/program.h"
#include "common/modal_qt.h"
#include "platform/error.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ProgramGuardTest, AnErrorLeavingAScreenIsShownAndTheScreenStaysOpen)
{
    auto& program = static_cast<app::Program&>(*qApp);
    const int before = program.unexpectedErrors();
    testsupport::BoxAnswerer boxes;

    QDialog screen;
    auto* fails = new QPushButton("Fails", &screen);
    auto* refused = new QPushButton("Refused", &screen);
    QObject::connect(fails, &QPushButton::clicked, [] { throw std::logic_error("no text printer installed"); });
    QObject::connect(refused, &QPushButton::clicked, [] { throw platform::Error(482, "Printer error"); });
    screen.show();

    // Pressed through the event loop, as a click or a key is.
    QMetaObject::invokeMethod(fails, &QPushButton::click, Qt::QueuedConnection);
    QMetaObject::invokeMethod(refused, &QPushButton::click, Qt::QueuedConnection);
    for (int pass = 0; pass < 1000 && boxes.answered().size() < 2; ++pass)
        QApplication::processEvents();

    EXPECT_EQ(program.unexpectedErrors(), before + 2);
    // The second box may open while the first is up.
    EXPECT_THAT(boxes.answered(), ::testing::UnorderedElementsAre(
                                      "Error: An unexpected error occurred:\n\nno text printer installed",
                                      "Error: 482: Printer error"));
    EXPECT_TRUE(screen.isVisible());
}

}  // namespace
