#pragma once
// The other vendor programmes: the rows of Diskette_Programs that the site
// keeps itself, all but the main programmes' rows, and the rule every row
// kept there must meet.

#include "platform/database.h"

#include <array>
#include <optional>
#include <string>

namespace shell {

// Codes of the rows the system itself relies on; the other-vendor-programmes
// screen neither shows nor takes them.
inline constexpr std::array<const char*, 4> hiddenProgrammeCodes{"QV", "US", "ZR", "R7"};

// Is the code one of the hidden codes? Letter case aside: the databases
// compare codes without it, so "qv" leaves the screen like "QV".
bool isHiddenProgrammeCode(std::string_view code);

// The screen's record source: the other rows in description order, with
// their rowids so that the grid can write them back.
struct ProgrammeQuery {
    std::string sql;
    platform::Params params;
};
ProgrammeQuery otherProgrammesQuery();

// The title of the messages below.
inline constexpr const char* programmeRowTitle = "Invalid Entry";

// A row the screen must refuse, with the message naming the rule: no code
// (it would vanish from the screen), a hidden code (it would vanish from
// the screen and stand in for a main programme), or no description (start-up
// stops at a programme without one). Nothing when the row may be stored.
std::optional<std::string> programmeRowProblem(const platform::Value& code, const platform::Value& description);
// The same rules for one cell as it is typed.
std::optional<std::string> programmeCodeProblem(const platform::Value& code);
std::optional<std::string> programmeDescriptionProblem(const platform::Value& description);

}  // namespace shell
