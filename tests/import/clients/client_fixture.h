#pragma once
// What the client import tests share: items found by their alternate
// number, the boxes shown as "title | text", a failure injected half-way
// through a posting, and the screens opened under a Data Import Type.

#include "import/clients/ui/import_client.h"
#include "import/engine/import_fixture.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "shell/globals.h"

#include <QComboBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace clienttest {

class ClientFixture : public importtest::ImportFixture {
public:
    void itemMessage(long number, const std::string& message, double onHand = 0)
    {
        item(number, "An Item", onHand, onHand);
        db->exec("UPDATE Inventory SET Item_Message = ? WHERE Item_Number = ?", {message, number});
    }
    // Every box shown, "title | text", in order.
    std::vector<std::string> shown()
    {
        std::vector<std::string> s;
        for (const auto& b : boxes.shown())
            s.push_back(b.request.title + " | " + b.request.text);
        return s;
    }
    void failOnInsertOf(long item)
    {
        db->exec("CREATE TRIGGER fail_half_way BEFORE INSERT ON Item_Tracking WHEN NEW.Item_Number = " +
                 std::to_string(item) + " BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    }
};

// The screens read the main database of the fixture's data folder.
class ScreenFixture : public ClientFixture {
public:
    ScreenFixture()
    {
        shell::globals().dataPath = folder.path() / "";
        shell::globals().mainDbPath = dbPath;
    }
    void dataImportType(int wandport) { db->exec("UPDATE Settings SET wandport = ?, warehouseID = 8", {wandport}); }
    std::string notFound(const std::string& name)
    {
        return "File '" + name + "' not found in folder: " + platform::pathToUtf8(importFolder / "");
    }
};

inline std::vector<std::string> entries(const QComboBox* combo)
{
    std::vector<std::string> e;
    for (int i = 0; i < combo->count(); ++i)
        e.push_back(combo->itemText(i).toStdString());
    return e;
}

// Boxes answered as scripted, `onBox` called as each comes up: the screen
// looked at as it stands behind the box.
class InspectingBoxes : public platform::ScriptedMessages {
public:
    std::function<void()> onBox;

protected:
    platform::Answer present(const platform::MessageRequest& request) override
    {
        if (onBox)
            onBox();
        return ScriptedMessages::present(request);
    }
};

// The entries of a type without entries of its own.
inline const std::vector<std::string> kOther{"brellin.txt", "qvxfer.txt", "usxfer.txt"};

}  // namespace clienttest

namespace importtest {

using clienttest::entries;

using MakeScreen = std::function<std::unique_ptr<importclients::ui::ImportClient>()>;
inline const MakeScreen importCsv = [] { return std::make_unique<importclients::ui::ImportCSV>(); };
inline const MakeScreen importQuessel = [] { return std::make_unique<importclients::ui::ImportQuessel>(); };
inline const MakeScreen importZendry = [] { return std::make_unique<importclients::ui::ImportCSVZendry>(); };

// The screens opened on a fixed day, 12/14/2026.
class ClientScreenFixture : public clienttest::ScreenFixture {
protected:
    ClientScreenFixture() : clock(platform::DateTime(platform::dates::make(2026, 12, 14))), clockScope(clock) {}

    platform::FixedClock clock;
    platform::ClockScope clockScope;
};

}  // namespace importtest
