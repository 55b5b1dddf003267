#pragma once
// A workstation folder with its control database and a data folder with a
// delivered main database, for start-up tests.

#include "common/temp_folder.h"
#include "platform/database.h"
#include "shell/startup.h"
#include "shell/workstation_setup.h"

#include <filesystem>
#include <string>

namespace shelltest {

class StartupFixture {
public:
    StartupFixture()
    {
        std::filesystem::create_directories(workstation());
        shell::setUpWorkstation(workstation(), data());
    }

    std::filesystem::path workstation() const { return temp / "ws"; }
    std::filesystem::path data() const { return temp / "data"; }
    std::filesystem::path mainDb() const { return data() / "wsdist.db"; }
    std::filesystem::path controlDb() const { return workstation() / "wscontrl.db"; }

    // One statement on the main database.
    int exec(const std::string& sql, const platform::Params& params = {})
    {
        platform::Database db(mainDb());
        return db.exec(sql, params);
    }
    void execControl(const std::string& sql, const platform::Params& params = {})
    {
        platform::Database db(controlDb());
        db.exec(sql, params);
    }

    void addProgramme(const platform::Value& id, const platform::Value& desc)
    {
        exec("INSERT INTO Diskette_Programs (Program_ID, Program_Desc) VALUES (?, ?)", {id, desc});
    }

    // The MULTICAT item fields as an older main database lacks them.
    void dropMulticatFields() { exec("ALTER TABLE Inventory DROP COLUMN MSA_Category_Code"); }

    shell::StartupResult run() const { return shell::runStartup({workstation()}); }

    testsupport::TempFolder temp;
};

}  // namespace shelltest
