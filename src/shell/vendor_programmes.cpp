/*
 * Checks rows of Diskette_Programs for the other-vendor-programmes screen and builds that screen's
 * query. A cell's text is trimmed of spaces before its code is compared with the hidden codes
 * through isHiddenProgrammeCode. The row check runs the code rule first, so a row that breaks both
 * rules reports only its code problem.
 */
#include "shell/vendor_programmes.h"

#include "platform/db_types.h"

namespace shell {

namespace {

std::string trimmed(const platform::Value& v)
{
    // Null and empty values both count as no text, so a blank cell fails the same rule as a
    // missing one.
    if (v.isNull() || v.isEmpty())
        return {};
    const std::string text = v.toText();
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // Only spaces are trimmed, not tabs: "  QV " has its first non-space at 2 and its last at 3,
    // giving length 2 and "QV".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool isHiddenProgrammeCode(std::string_view code)
{
    for (const char* hidden : hiddenProgrammeCodes)
        if (platform::sameName(code, hidden))
            return true;
    return false;
}

ProgrammeQuery otherProgrammesQuery()
{
    ProgrammeQuery q;
    q.sql = "SELECT rowid AS _rowid_, Program_ID, Program_Desc, ID_Number FROM Diskette_Programs "
            "WHERE Program_ID NOT IN (";
    // Each hidden code gets one placeholder, bound in the same order, so the four codes give "NOT
    // IN (?, ?, ?, ?)".
    for (std::size_t i = 0; i < hiddenProgrammeCodes.size(); ++i) {
        q.sql += i ? ", ?" : "?";
        q.params.emplace_back(hiddenProgrammeCodes[i]);
    }
    q.sql += ") ORDER BY Program_Desc";
    return q;
}

std::optional<std::string> programmeCodeProblem(const platform::Value& code)
{
    const std::string id = trimmed(code);
    if (id.empty())
        return std::string("A Code must be entered: a program without one is not shown on this screen.");
    if (isHiddenProgrammeCode(id))
        return "The Code " + id +
               " is kept for a main program (QV, US, ZR and R7 are not shown on this screen); enter another code.";
    return std::nullopt;
}

std::optional<std::string> programmeDescriptionProblem(const platform::Value& description)
{
    if (trimmed(description).empty())
        return std::string("A Description must be entered: the main menu cannot list a program without one.");
    return std::nullopt;
}

std::optional<std::string> programmeRowProblem(const platform::Value& code, const platform::Value& description)
{
    if (auto problem = programmeCodeProblem(code))
        return problem;
    return programmeDescriptionProblem(description);
}

}  // namespace shell
