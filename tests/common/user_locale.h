#pragma once
// A user's locale for the tests that check that numbers and case folds do
// not follow it: the locale is built with localedef into a private
// temporary folder, so that it is there on every machine whatever locales
// the system has. One that cannot be built or set fails the test (throws).

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// The users' locales the tests run under: German writes numbers with a
// decimal comma; Turkish does too, and folds 'I' to a dotless i.
inline constexpr const char* kUserLocales[] = {"de_DE.UTF-8", "tr_TR.UTF-8"};

// The folder the locale `name` ("de_DE.UTF-8": language_TERRITORY.charmap)
// is built into, once in a process; LOCPATH names it for the C library to
// find the locale. Throws std::runtime_error when localedef fails.
std::filesystem::path builtLocale(std::string_view name);

// The process runs under the locale `name` (every category, as
// QApplication sets the user's) while this lives; the locale and LOCPATH
// before are restored after.
class UserLocale {
public:
    explicit UserLocale(std::string_view name);
    ~UserLocale();
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

private:
    void restore() const;

    std::string savedLocale_;
    bool hadLocPath_ = false;
    std::string savedLocPath_;
};

}  // namespace testsupport
