#pragma once
// Another workstation's work at the moment a file is renamed, for the tests
// of what may happen between the steps of a run (a cleaner of the folder
// while a set of files is put in place). The test programs that use this
// replace the C library's rename: every call passes through, and while a
// BeforeRename is alive its work runs first, once, before the first rename
// onto the name it was given.

#include <filesystem>
#include <functional>

namespace testsupport {

class BeforeRename {
public:
    BeforeRename(std::filesystem::path onto, std::function<void()> work);
    ~BeforeRename();
    BeforeRename(const BeforeRename&) = delete;
    BeforeRename& operator=(const BeforeRename&) = delete;

    // Has the work run?
    bool ran() const;
};

}  // namespace testsupport
