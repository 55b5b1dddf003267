#pragma once
// The import fixture with the keys the full update and the staged import
// match on, tab- and comma-separated lines, and the globals a screen reads.

#include "import/engine/import_fixture.h"
#include "platform/clock.h"
#include "shell/globals.h"

#include <string>
#include <utility>
#include <vector>

namespace fullupdatetest {

class Fixture : public importtest::ImportFixture {
public:
    Fixture() : clock(platform::DateTime(platform::dates::make(2026, 12, 14), std::chrono::hours(9))), clockScope(clock)
    {
        auto& g = shell::globals();
        g.dataPath = folder.path() / "";
        g.mainDbPath = dbPath;
        g.qbImportDbPath = folder.path() / "qb_import.db";
    }

    void customerWith(long number, const std::string& field, const std::string& value)
    {
        customer(number);
        db->exec("UPDATE Customer SET " + field + " = ? WHERE C_Number = ?", {value, number});
    }
    void itemWithAlt(long number, const std::string& alt, const std::string& description = "An Item")
    {
        item(number, description, 7, 3);
        db->exec("UPDATE Inventory SET Item_Message = ? WHERE Item_Number = ?", {alt, number});
    }
    std::string text(const std::string& sql, const platform::Params& params = {})
    {
        return db->scalar(sql, params).textOr("null");
    }

    platform::FixedClock clock;
    platform::ClockScope clockScope;
};

inline std::string tabbed(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "\t" : "") + fields[i];
    return line;
}

// A report line: the texts at their field numbers, every field up to
// `count` ended by a comma.
inline std::string reportLine(const std::vector<std::pair<int, std::string>>& at, int count = 28)
{
    std::vector<std::string> fields(static_cast<std::size_t>(count));
    for (const auto& [i, t] : at)
        fields[static_cast<std::size_t>(i)] = t;
    std::string line;
    for (const auto& f : fields)
        line += f + ",";
    return line;
}

}  // namespace fullupdatetest
