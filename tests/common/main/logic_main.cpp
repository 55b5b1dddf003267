#include "platform/engine_memory.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The database engine's memory is given before any test calls the
    // engine, as the program gives it at its start: once the engine has
    // run, it keeps its own.
    platform::enginememory::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
