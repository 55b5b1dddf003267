#include "platform/engine_memory.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Screens are tested without a display.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The database engine's memory is given before any test calls the
    // engine, as the program gives it at its start: once the engine has
    // run, it keeps its own.
    platform::enginememory::install();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
