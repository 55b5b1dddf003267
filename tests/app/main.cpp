#include "app/program.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// The tests of this folder run inside the program's own application object
// and services, built as main builds them. This main takes the place of the
// shared test main (the linker takes an archive's main only when none is
// defined).
int main(int argc, char** argv)
{
    // The screens are laid out for a clerk's 1280x1024 display; the offscreen
    // display is given that size, so maximised screens open as they would.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::string_view(platform) == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + WS_TEST_DISPLAY);
    app::Program program(argc, argv);
    // --locales: the number and character locales the program runs under,
    // once its application object is made (ProgramLocale runs this binary
    // so under a user's locale).
    if (argc == 2 && std::string_view(argv[1]) == "--locales") {
        std::printf("%s %s\n", std::setlocale(LC_NUMERIC, nullptr), std::setlocale(LC_CTYPE, nullptr));
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
