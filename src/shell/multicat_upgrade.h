#pragma once
// The MULTICAT upgrade: adds the five fields that reporting in the MULTICAT
// format needs and gives each field it adds its starting value. All of it
// is one transaction: a failure at any step leaves the database as it was.
// Only the fields the run creates are filled, so a second run (the menu
// entry stays enabled until the next start) finds them and changes nothing,
// keeping every value entered since.

#include "platform/error.h"
#include "platform/progress.h"

#include <string>
#include <vector>

namespace platform {
class Database;
}

namespace shell {

// A step's field, and the value the rows take when the step creates it.
struct MulticatUpgradeField {
    std::string table;
    std::string field;
    std::string fill;  // UPDATE statement run when the field is created
};

struct MulticatUpgradeStep {
    int number = 0;  // 1..4: "PATCH 01" .. "PATCH 04"
    std::vector<MulticatUpgradeField> fields;
};

const std::vector<MulticatUpgradeStep>& multicatUpgradeSteps();

struct MulticatUpgradeResult {
    std::vector<std::string> added;  // "Table.Field", in the order created
    bool changed() const { return !added.empty(); }
};

// The step that failed, with the database's error; nothing of the run stays.
class MulticatUpgradeFailed : public platform::Error {
public:
    MulticatUpgradeFailed(int step, const platform::Error& cause)
        : platform::Error(cause.number(), cause.description()), step_(step) {}
    int step() const { return step_; }
    // "PATCH 02 Error Adding New Fields"
    std::string stepMessage() const;

private:
    int step_;
};

// Runs the steps, reporting "STATUS: Begin Patch 01" .. "STATUS: Begin
// Patch 04" as each begins. Throws MulticatUpgradeFailed.
MulticatUpgradeResult runMulticatUpgrade(platform::Database& db, platform::Progress& progress);

// The screen's texts.
inline constexpr const char* kMulticatUpgradeQuestion = "MULTICAT Upgrade: Are you sure ?";
inline constexpr const char* kMulticatUpgradeQuestionTitle = "MULITCAT UPGRADE";
inline constexpr const char* kMulticatUpgradeTitle = "MULTICAT Upgrade";
inline constexpr const char* kMulticatUpgradeDone = "MULTICAT Upgrade was successful.";
inline constexpr const char* kMulticatUpgradeNothingToDo =
    "The MULTICAT fields are already in the database: nothing was changed.";
inline constexpr const char* kMulticatUpgradeRolledBack = "The upgrade was not done: the database is unchanged.";
inline constexpr const char* kMulticatStatusComplete = "STATUS: Process Complete";
inline constexpr const char* kMulticatStatusFailed = "STATUS: Process Failed";

}  // namespace shell
