/*
 * Decides what GO on the support screen leads to, and then starts the chosen program.
 * decideSupport reads Support_Programs and the stored access code to turn a request into a
 * SupportDecision. launchSupport acts only on a Launch decision: it asks for confirmation, checks
 * that the file exists and hands it to a ProgramStarter. Every launched name passes plainFileName
 * and is resolved in the data folder, so the caller is expected to pass decideSupport's result to
 * launchSupport.
 */
#include "shell/support_launcher.h"

#include "platform/database.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/text_compare.h"
#include "shell/site_settings.h"
#include "shell/trim.h"

#include <algorithm>

namespace shell {

namespace {

std::string trimmed(std::string_view s) { return std::string(trimBlanks(s)); }

// A file name of the data folder, not a path: no separator, no drive, no
// step up.
bool plainFileName(std::string_view name)
{
    // Both separators and ':' are rejected on every platform, as are control characters below 32.
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32;
    });
}

std::vector<std::string> programsOf(platform::Database& db, std::string_view selection)
{
    std::vector<std::string> names;
    // A missing table gives an empty list, which configured turns into a refusal.
    if (!db.hasTable("Support_Programs"))
        return names;
    // Ordering by rowid makes the first stored row the one configured uses. Each name is trimmed
    // of blanks.
    for (const auto& row : db.query("SELECT File_Name FROM Support_Programs WHERE Selection = ? ORDER BY rowid",
                                    {platform::Value(selection)}))
        names.push_back(trimmed(row.at(0).textOr()));
    return names;
}

bool listedAnywhere(platform::Database& db, std::string_view fileName)
{
    if (!db.hasTable("Support_Programs"))
        return false;
    // The name must match exactly, letter case included, under any selection.
    return !db.scalar("SELECT File_Name FROM Support_Programs WHERE File_Name = ?", {platform::Value(fileName)})
                .isNull();
}

SupportDecision decision(SupportDecision::Action action)
{
    SupportDecision d;
    d.action = action;
    return d;
}

SupportDecision refused(std::string message)
{
    SupportDecision d;
    d.action = SupportDecision::Action::Refused;
    d.message = std::move(message);
    return d;
}

SupportDecision launch(const std::filesystem::path& dataPath, const std::string& fileName)
{
    if (!plainFileName(fileName))
        return refused("\"" + fileName + "\" is not one of the support programs of this installation.");
    SupportDecision d;
    d.action = SupportDecision::Action::Launch;
    d.program = platform::resolveFile(dataPath, fileName);
    return d;
}

SupportDecision configured(platform::Database& db, const std::filesystem::path& dataPath, std::string_view selection,
                           std::string_view shownAs)
{
    const auto programs = programsOf(db, selection);
    // Only the first listed program is considered, so an empty first name refuses the request even
    // when later rows hold names.
    if (programs.empty() || programs.front().empty())
        return refused("No support program is set up for \"" + std::string(shownAs) + "\".");
    return launch(dataPath, programs.front());
}

// The code typed, checked against the stored hash; nullopt when it opens.
std::optional<SupportDecision> codeRefusal(platform::Database& db, std::string_view password)
{
    // There are three outcomes: no stored code is refused with a message, a wrong code gives the
    // default decision (Nothing), and a match gives nullopt so the caller goes on. The typed code
    // is trimmed and upper-cased before the comparison, in the same form setSupportAccessCode
    // hashes it.
    const auto stored = readSiteSetting(db, kSupportAccessCodeSetting);
    if (!stored)
        return refused(kNoAccessCodeText);
    if (!accessCodeMatches(*stored, platform::upperAscii(trimmed(password))))
        return SupportDecision{};  // Nothing: a wrong code says nothing
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& supportSelections()
{
    // An untyped selection that is not one of these rows is refused by decideSupport.
    static const std::vector<std::string> rows = {
        "Repair Database", "Compact Database",   "DB Utilities",  "DB View",
        "DB View w/Changes", "DB Patch",         "Add Selection",
    };
    return rows;
}

SupportDecision decideSupport(platform::Database& db, const std::filesystem::path& dataPath,
                              const SupportRequest& request)
{
    // A row chosen from the list is used as it is, so it must equal a row text exactly.
    const std::string selection = request.typed ? trimmed(request.selection) : request.selection;
    if (request.typed) {
        // The order matters: an empty field needs no code, and "MULTICAT" in any case bypasses the
        // code check. Any other typed name needs the code, and must then be a plain name listed
        // under some selection.
        if (selection.empty())
            return decision(SupportDecision::Action::StayOpen);
        if (platform::upperAscii(selection) == "MULTICAT")
            return decision(SupportDecision::Action::RunMulticatUpgrade);
        if (auto refusal = codeRefusal(db, request.password))
            return *refusal;
        if (!plainFileName(selection) || !listedAnywhere(db, selection))
            return refused("\"" + selection + "\" is not one of the support programs of this installation.");
        return launch(dataPath, selection);
    }

    // Repair, patch and add-on requests are handled before the code check and need no code. Only
    // the remaining list rows need it.
    if (selection == kRepairSelection)
        return configured(db, dataPath, selection, selection);
    if (selection == kPatchSelection) {
        // The typed text names the patch; only a listed patch is started.
        const std::string name = "Patch" + trimmed(request.password) + ".exe";
        for (const auto& p : programsOf(db, kPatchSelection))
            if (platform::sameFileName(p, name))
                return launch(dataPath, p);
        return refused("\"" + name + "\" is not one of the support programs of this installation.");
    }
    if (selection == kAddSelection) {
        // The first two letters of the trimmed password are upper-cased, so "us" gives "Add
        // Selection US". Anything else, including an empty password, gives the general row.
        const std::string which = platform::upperAscii(trimmed(request.password).substr(0, 2));
        const std::string row = which == "US" || which == "ZR" ? std::string(kAddSelection) + " " + which
                                                               : std::string(kAddSelection);
        return configured(db, dataPath, row, row);
    }
    if (std::find(supportSelections().begin(), supportSelections().end(), selection) == supportSelections().end())
        return refused("\"" + selection + "\" is not one of the support selections.");
    if (auto refusal = codeRefusal(db, request.password))
        return *refusal;
    return configured(db, dataPath, selection, selection);
}

std::optional<std::string> setSupportAccessCode(platform::Database& db, std::string_view code)
{
    const std::string c = trimmed(code);
    // The code must be exactly five ASCII digits after trimming, so "1234 " is refused. upperAscii
    // leaves digits unchanged but keeps the same form as the comparison in codeRefusal.
    if (c.size() != 5 || !std::all_of(c.begin(), c.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::string("The support access code must be five digits.");
    writeSiteSetting(db, kSupportAccessCodeSetting, newAccessCodeHash(platform::upperAscii(c)));
    return std::nullopt;
}

bool supportAccessCodeSet(platform::Database& db)
{
    return readSiteSetting(db, kSupportAccessCodeSetting).has_value();
}

bool launchSupport(const SupportDecision& decision, ProgramStarter& starter, platform::Messages& messages)
{
    // Any decision other than Launch, or a No answer, returns false without starting anything.
    if (decision.action != SupportDecision::Action::Launch)
        return false;
    if (!messages.askYesNo(kLaunchQuestion, kSupportTitle))
        return false;
    std::optional<ProgramStarter::Failure> failure;
    // A missing file is reported as FileNotFound without calling the starter.
    if (!platform::fileExists(decision.program))
        failure = ProgramStarter::Failure{platform::err::FileNotFound, platform::errorDescription(platform::err::FileNotFound)};
    else
        failure = starter.start(decision.program, decision.arguments, decision.program.parent_path());
    if (failure) {
        messages.show(std::to_string(failure->number) + " : " + failure->description,
                      platform::pathToUtf8(decision.program));
        return false;
    }
    return true;
}

}  // namespace shell
