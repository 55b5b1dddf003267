/*
 * Holds the rules start-up applies to the values it has read: which control database file a folder
 * holds, how stored folder paths are normalised, the programme list's routing marks and
 * preselection, the distributor banner texts and logo, and how a Data Import Type maps to the
 * import entries' states and the screens they open. Each function takes stored values and returns
 * what the caller applies, and none keeps state or touches a window, so they can be called in any
 * order.
 */
#include "shell/startup_rules.h"

#include "platform/database_files.h"
#include "platform/files.h"
#include "platform/text_compare.h"
#include "shell/trim.h"

namespace shell {

namespace {

bool isSeparator(char c)
{
    // A forward slash counts on every platform, a backslash only where it is the preferred
    // separator, so on POSIX a stored "data\" still gets a '/' appended.
    return c == '/' || (std::filesystem::path::preferred_separator == '\\' && c == '\\');
}

std::string textOf(const std::optional<std::string>& v) { return v.value_or(std::string()); }

std::optional<std::filesystem::path> regularFile(const std::filesystem::path& folder, const char* name)
{
    std::error_code ec;
    // The error_code form makes an entry that cannot be inspected count as not found instead of
    // throwing, and a folder carrying the name is not taken.
    if (auto found = platform::findFile(folder, name); found && std::filesystem::is_regular_file(*found, ec))
        return found;
    return std::nullopt;
}

// Does the file hold tables? Empty when that cannot be said (no database).
std::optional<bool> tablesIn(const std::filesystem::path& file)
{
    try {
        // A platform::Error gives "unknown", not false, so a file that cannot be read as a
        // database never triggers the give-way rule below.
        return platform::holdsTables(file);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

}  // namespace

std::string controlDatabaseName(const std::filesystem::path& folder)
{
    const auto qv = regularFile(folder, controlDbNameQv);
    const auto plain = regularFile(folder, controlDbNamePlain);
    // A file without tables is no database (a build stopped before its end,
    // or a copy cut short): it never hides the other name's.
    if (qv && !(plain && tablesIn(*qv) == false && tablesIn(*plain) == true))
        return platform::pathToUtf8(qv->filename());
    // With neither file present, the default plain name is returned, so the caller always gets a
    // name.
    return plain ? platform::pathToUtf8(plain->filename()) : controlDbNamePlain;
}

std::filesystem::path folderPath(std::string_view stored)
{
    std::string folder(trimBlanks(stored));
    // An empty or all-blank value becomes the separator alone.
    if (folder.empty() || !isSeparator(folder.back()))
        folder += static_cast<char>(std::filesystem::path::preferred_separator);
    return platform::pathFromUtf8(folder);
}

std::filesystem::path msaOutputFolder(const platform::Value& stored, const std::filesystem::path& dataPath)
{
    // A missing value, an empty value and a value of only blanks all fall back to the data folder.
    if (stored.isNull() || stored.isEmpty())
        return dataPath;
    const std::string text = stored.toText();
    if (trimBlanks(text).empty())
        return dataPath;
    return folderPath(text);
}

std::string invoiceFileName(const platform::Value& stored)
{
    if (stored.isNull())
        return {};
    // For example, " inv.txt " gives "INV.TXT".
    return platform::upperAscii(trimBlanks(stored.toText()));
}

int routingMark(std::string_view description)
{
    // The match is case-sensitive, so "multicat" in lower case is routed as a programme file.
    const bool multicat = description.find("MULTICAT") != std::string_view::npos ||
                          description.find("Multicat") != std::string_view::npos;
    return multicat ? routeMulticat : routeProgrammeFile;
}

bool listsProgramme(const platform::Value& programId)
{
    if (programId.isNull())
        return false;
    // Only a text value exactly equal to "R7" is dropped; " R7" with a blank, or a number, stays
    // listed.
    return !(programId.isText() && programId.asText() == "R7");
}

std::optional<std::size_t> preselection(int msaSelect, std::size_t count)
{
    if (count == 0)
        return std::nullopt;
    // For example, msaSelect 3 on 5 entries gives 3, while 5 on 5 entries, or 0 or less, gives 0.
    // Subtracting from count is done only after the zero check.
    if (msaSelect >= 1 && static_cast<std::size_t>(msaSelect) <= count - 1)
        return static_cast<std::size_t>(msaSelect);
    return 0;
}

std::string phoneText(const std::optional<std::string>& phone)
{
    if (!phone || phone->size() < 10)
        return " ";
    const std::string& p = *phone;
    // The first three, the next three and the last four characters are used: "0123456789" gives
    // "(012) 345-6789", and a longer text drops its middle characters.
    return "(" + p.substr(0, 3) + ") " + p.substr(3, 3) + "-" + p.substr(p.size() - 4);
}

BannerTexts bannerTexts(const DistributorBanner& d)
{
    // A missing name or address line becomes a single blank, but missing city, state or zip parts
    // become empty in the city line.
    const auto orBlank = [](const std::optional<std::string>& v) { return v.value_or(" "); };
    BannerTexts t;
    t.name = orBlank(d.name);
    t.addr1 = orBlank(d.addr1);
    t.addr2 = orBlank(d.addr2);
    t.cityLine = textOf(d.city) + "  " + textOf(d.state) + "  " + textOf(d.zip);
    t.phone = phoneText(d.phone);
    return t;
}

LogoChoice logoChoice(const std::optional<std::string>& logo, const std::filesystem::path& dataPath)
{
    LogoChoice choice;
    if (!logo)
        return choice;
    // No value leaves the picture as it is, an empty name clears it, and any other name yields the
    // file only when findFile finds it.
    if (logo->empty()) {
        choice.clear = true;
        return choice;
    }
    try {
        choice.file = platform::findFile(dataPath, *logo);
    } catch (const std::exception&) {
        // A name the folder cannot hold leaves the picture as it is.
    }
    return choice;
}

ImportMenuStates importMenuStates(std::optional<int> importType)
{
    // Before the table: every entry as designed, MSA on and CSV off.
    ImportMenuStates s{true, true, true, true, false};
    // No value keeps the starting states, and so does any type that the switch below does not
    // list.
    if (!importType)
        return s;
    // Each call replaces all five states at once.
    const auto set = [&](bool ascii, bool dbf, bool tab, bool msa, bool csv) { s = {ascii, dbf, tab, msa, csv}; };
    switch (*importType) {
    case 7: set(true, false, false, false, false); break;
    case 9: set(false, false, true, true, false); break;
    case 10: set(true, false, false, true, false); break;
    case 11: set(false, false, false, true, false); break;
    case 12:
    case 13:
    case 15:
    case 18: set(false, false, false, false, true); break;
    case 14:
    case 16:
    case 17: set(false, false, true, false, false); break;
    default: break;
    }
    return s;
}

std::string csvImportScreen(std::optional<int> importType)
{
    // No value is treated as 0 and opens the default screen, as type 12 does.
    switch (importType.value_or(0)) {
    case 13: return "ImportQuessel";
    case 15: return "ImportCSVZendry";
    case 18: return "ImportTamrock";
    default: return "ImportCSV";
    }
}

std::string tabImportScreen(std::optional<int> importType)
{
    switch (importType.value_or(0)) {
    case 14: return "ImportMorvath";
    case 16: return "ImportDrumlee";
    case 17: return "ImportPalvero";
    default: return "ImportOlvane";
    }
}

}  // namespace shell
