#pragma once
// Start-up: finds the data folder through the workstation's control
// database, reads the main database and sets the process-wide globals, and
// works out everything the main menu shows: the programme list with its
// routing marks, the distributor banner, the import entries' states and the
// preselected programme. No window is needed; the main menu applies the
// result.

#include "shell/globals.h"
#include "shell/startup_rules.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// The error that ended start-up while it read the main database.
struct StartupError {
    int number = 0;
    std::string description;
    // "Error " + number + CR LF CR LF + description, as the user is shown it.
    std::string message() const;
};

struct StartupOptions {
    // Where the control database is looked for (the process's current folder).
    std::filesystem::path currentFolder;
};

struct StartupResult {
    // False when the control database could not be read: there is no data
    // folder and the program cannot go on (`fatalMessage` says why).
    bool dataFolderFound = false;
    std::string fatalMessage;

    // Set when a step between opening the main database and reading the
    // programme list failed; the steps after it were not done, and the main
    // menu must not offer work on what was read so far.
    std::optional<StartupError> error;

    std::vector<ProgrammeEntry> programmes;
    bool multicatUpdateEnabled = true;  // mnuMulticat
    std::optional<DistributorBanner> distributor;
    std::optional<BannerTexts> banner;  // absent when start-up ended early
    ImportMenuStates importMenu;        // every entry on unless start-up set them
    bool importMenuSet = false;
    int msaSelect = 0;
    std::optional<std::size_t> preselected;

    bool completed() const { return dataFolderFound && !error; }
};

// The version text of this program: "Version " + major.minor.revision.
std::string versionText();

// MulticatTest: whether the items have the MULTICAT fields. A failure is
// shown (its description alone) and counts as no fields.
bool multicatTest(const std::filesystem::path& mainDbPath);

// Runs start-up, sets shell::globals() and returns what the main menu shows.
// Messages (the schema upgrades', the MULTICAT test's, the "Error " message
// of an early end) go through the Messages service as start-up meets them.
StartupResult runStartup(const StartupOptions& options);

}  // namespace shell
