#include "app/program.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The tests of this folder run inside the program's own application object
// and services, built as main builds them. This main takes the place of the
// shared test main (the linker takes an archive's main only when none is
// defined).
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    app::Program program(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
