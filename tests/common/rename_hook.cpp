/*
 * Wraps the C library's rename for the test program: each call goes on to the next rename after
 * this one, and the one registered target path and work, kept in file-level state, run first on a
 * matching rename.
 */
#include "common/rename_hook.h"

#include <dlfcn.h>
#include <utility>

namespace {

std::filesystem::path onto;
std::function<void()> pending;
bool done = false;

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (pending && onto == to) {
        // exchange clears pending before the work runs, so a rename onto the same path inside the
        // work, or later, passes straight through.
        std::exchange(pending, nullptr)();
        done = true;
    }
    static const auto call = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    return call(from, to);
}

namespace testsupport {

BeforeRename::BeforeRename(std::filesystem::path to, std::function<void()> work)
{
    onto = std::move(to);
    pending = std::move(work);
    done = false;
}

BeforeRename::~BeforeRename() { pending = nullptr; }

bool BeforeRename::ran() const { return done; }

}  // namespace testsupport
