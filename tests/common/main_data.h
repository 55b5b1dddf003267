#pragma once
// A data folder with a fresh main database, and the globals pointing at it
// for as long as the fixture lives: the base of the folders' data fixtures.

#include "common/temp_folder.h"
#include "platform/db.h"
#include "shell/globals.h"

#include <filesystem>
#include <memory>

namespace testsupport {

class MainData {
public:
    MainData() : path(createMainDatabase(folder)), db(std::make_unique<platform::Database>(path)), saved(shell::globals())
    {
        auto& g = shell::globals();
        g.dataPath = folder.path();
        g.mainDbPath = path;
    }
    ~MainData() { shell::globals() = saved; }
    MainData(const MainData&) = delete;
    MainData& operator=(const MainData&) = delete;

    TempFolder folder;
    std::filesystem::path path;
    std::unique_ptr<platform::Database> db;
    shell::Globals saved;
};

}  // namespace testsupport
