/*
 * Builds test locales with localedef into one process-wide temporary folder and switches the
 * process to them. builtLocale runs localedef at most once per name. UserLocale points LOCPATH at
 * that folder and sets every category, then restores the earlier locale and LOCPATH on failure or
 * destruction.
 */
#include "common/user_locale.h"

#include "common/temp_folder.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace testsupport {

namespace {

// "de_DE.UTF-8" -> localedef -i de_DE -f UTF-8 <folder>/de_DE.UTF-8, with
// what it wrote when it fails.
void runLocaledef(std::string_view name, const std::filesystem::path& folder)
{
    // The part before the dot is the input and the part after it is the charmap: de_DE.UTF-8 gives
    // -i de_DE -f UTF-8.
    const auto dot = name.find('.');
    if (dot == std::string_view::npos)
        throw std::runtime_error("not a locale name: " + std::string(name));
    // 2>&1 routes localedef's errors into the pipe so they reach the thrown message.
    const std::string command = "localedef -i " + std::string(name.substr(0, dot)) + " -f " +
                                std::string(name.substr(dot + 1)) + " '" + (folder / name).string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("localedef could not be started: " + command);
    std::string output;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // Any nonzero status from pclose throws with everything read from the pipe.
    if (const int status = pclose(pipe); status != 0)
        throw std::runtime_error("the locale " + std::string(name) + " could not be built (" + command + ", status " +
                                 std::to_string(status) + "; the package 'locales' holds the " + "locale sources):\n" +
                                 output);
}

}  // namespace

std::filesystem::path builtLocale(std::string_view name)
{
    // Function statics live until exit, so each name is built once per process; std::less<> lets
    // contains take the string_view without building a string.
    static const TempFolder folder;
    static std::set<std::string, std::less<>> built;
    if (!built.contains(name)) {
        runLocaledef(name, folder.path());
        built.emplace(name);
    }
    return folder.path();
}

UserLocale::UserLocale(std::string_view name)
{
    const std::filesystem::path folder = builtLocale(name);
    // Copied at once, since a later setlocale call may overwrite the returned string.
    savedLocale_ = std::setlocale(LC_ALL, nullptr);
    if (const char* locPath = std::getenv("LOCPATH")) {
        hadLocPath_ = true;
        savedLocPath_ = locPath;
    }
    // The C library reads LOCPATH at every setlocale.
    setenv("LOCPATH", folder.c_str(), 1);
    // Restored here before throwing, because the destructor does not run for a constructor that
    // throws.
    if (!std::setlocale(LC_ALL, std::string(name).c_str())) {
        restore();
        throw std::runtime_error("the locale " + std::string(name) + " built in " + folder.string() +
                                 " could not be set");
    }
}

UserLocale::~UserLocale() { restore(); }

void UserLocale::restore() const
{
    if (hadLocPath_)
        setenv("LOCPATH", savedLocPath_.c_str(), 1);
    else
        unsetenv("LOCPATH");
    std::setlocale(LC_ALL, savedLocale_.c_str());
}

}  // namespace testsupport
