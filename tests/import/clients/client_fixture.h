#pragma once
// The client import screens offscreen: a data folder whose Settings name the
// Data Import Type each screen reads when it opens, today fixed at
// 12/14/2026, and the screens by form name.

#include "import/clients/ui/import_client.h"
#include "platform/clock.h"
#include "shell/globals.h"

#include "import/engine/import_fixture.h"

#include <QComboBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace importtest {

inline std::vector<std::string> entries(const QComboBox* combo)
{
    std::vector<std::string> e;
    for (int i = 0; i < combo->count(); ++i)
        e.push_back(combo->itemText(i).toStdString());
    return e;
}

using MakeScreen = std::function<std::unique_ptr<importclients::ui::ImportClient>()>;
inline const MakeScreen importCsv = [] { return std::make_unique<importclients::ui::ImportCSV>(); };
inline const MakeScreen importQuessel = [] { return std::make_unique<importclients::ui::ImportQuessel>(); };
inline const MakeScreen importZendry = [] { return std::make_unique<importclients::ui::ImportCSVZendry>(); };

class ClientScreenFixture : public ImportFixture {
protected:
    ClientScreenFixture() : clock(platform::DateTime(platform::dates::make(2026, 12, 14))), clockScope(clock)
    {
        shell::globals().dataPath = folder.path() / "";
        shell::globals().mainDbPath = dbPath;
    }
    // What the Options screen stores: the screens read it when they open.
    void dataImportType(int wandport) { db->exec("UPDATE Settings SET wandport = ?, warehouseID = 8", {wandport}); }
    std::string notFound(const std::string& name)
    {
        return "File '" + name + "' not found in folder: " + platform::pathToUtf8(importFolder / "");
    }

    platform::FixedClock clock;
    platform::ClockScope clockScope;
};

}  // namespace importtest
