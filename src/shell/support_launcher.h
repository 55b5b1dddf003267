#pragma once
// The support launcher: starts one of the installation's support programs
// (repair, compaction, database utilities and viewers, patches, add-on
// installers) from the data folder, so that it has the databases to itself
// once the system has closed.
//
// Nothing typed on the support screen reaches a path or a shell: every
// program started is a plain file name listed in Support_Programs, under
// the selection that starts it, and it is started directly with an
// argument vector (empty). The access code is kept in the settings as a
// salted hash (site_settings.h) and is typed every time; with no code set,
// the selections that need one are refused with a message.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Database;
class Messages;
}  // namespace platform

namespace shell {

// The rows of the selection list, in their order; the first is chosen when
// the screen opens.
const std::vector<std::string>& supportSelections();

inline constexpr const char* kRepairSelection = "Repair Database";
inline constexpr const char* kPatchSelection = "DB Patch";
inline constexpr const char* kAddSelection = "Add Selection";
// Support_Programs.Selection of the add-on installers: "Add Selection US",
// "Add Selection ZR", and "Add Selection" for the general one.
// Support_Programs.Selection of the programs reached only by typing their
// file name (the code is needed).
inline constexpr const char* kOtherSelection = "Other";

// What GO on the support screen saw.
struct SupportRequest {
    std::string selection;  // the text of the selection box
    bool typed = false;     // the text matches no row of the list
    std::string password;   // the password box
};

// What the main menu does with it.
struct SupportDecision {
    enum class Action {
        StayOpen,             // an empty typed selection: the screen stays open
        Nothing,              // a wrong access code: nothing happens, without a word
        RunMulticatUpgrade,   // "MULTICAT" typed: the MULTICAT upgrade instead
        Refused,              // told in `message`
        Launch,               // confirm, then start `program` with `arguments`
    };
    Action action = Action::Nothing;
    std::string message;
    std::filesystem::path program;      // Launch: in the data folder
    std::vector<std::string> arguments; // Launch: the program's argument vector
};

inline constexpr const char* kSupportTitle = "Support Utilities";
inline constexpr const char* kNoAccessCodeText =
    "No support access code is set for this installation, so this selection is not available.";

// The decision for a request; reads Support_Programs and the access code.
SupportDecision decideSupport(platform::Database& db, const std::filesystem::path& dataPath,
                              const SupportRequest& request);

// Stores a new access code (its hash). Five digits; anything else gives
// the message to show and stores nothing.
std::optional<std::string> setSupportAccessCode(platform::Database& db, std::string_view code);
bool supportAccessCodeSet(platform::Database& db);

// Starts programs without a shell: the program's path, its argument vector
// and its working folder. Gives the error to show when it could not start.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    struct Failure {
        int number = 0;
        std::string description;
    };
    virtual std::optional<Failure> start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                         const std::filesystem::path& workingFolder) = 0;
};

inline constexpr const char* kLaunchQuestion = "This will launch a support application.  Are you sure ?";

// launchSupport: asks, then starts the decided program; true when it
// started (the system then closes). A program that cannot be started is
// reported as number " : " description, titled with the path tried.
bool launchSupport(const SupportDecision& decision, ProgramStarter& starter, platform::Messages& messages);

}  // namespace shell
