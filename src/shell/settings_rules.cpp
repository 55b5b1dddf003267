/*
 * Implements the small rules of the distributor, workstation and About screens. It turns a
 * Distributor row into optional banner texts, picks a printer by stored position, normalises the
 * data folder as stored, builds the About line and interprets the stored output drive. outputDrive
 * is the one classifier of output drives. outputDriveProblem and outputDriveNotSetText both call
 * it on trimmed text, so the Options check and the copy command's message agree on what counts as
 * relative.
 */
#include "shell/settings_rules.h"

#include "platform/files.h"
#include "shell/trim.h"

namespace shell {

DistributorBanner distributorBanner(const std::function<platform::Value(std::string_view field)>& field)
{
    // A null field becomes nullopt rather than text, so the banner can tell a field with no value
    // from one holding text.
    const auto text = [&](std::string_view name) -> std::optional<std::string> {
        const platform::Value v = field(name);
        if (v.isNull())
            return std::nullopt;
        return v.toText();
    };
    DistributorBanner d;
    d.name = text("D_Name");
    d.addr1 = text("D_Addr1");
    d.addr2 = text("D_Addr2");
    d.city = text("D_City");
    d.state = text("D_State");
    d.zip = text("D_Zip");
    d.phone = text("D_Phone");
    d.logo = text("D_Logo");
    return d;
}

std::string printerAt(const std::vector<std::string>& printers, const platform::Value& position)
{
    // Non-numeric values and conversions that throw both give the empty name. For example,
    // position 2 in a list of two printers is out of range and also gives the empty name.
    if (!position.isNumeric())
        return {};
    try {
        const std::int64_t i = position.toInt64();
        if (i < 0 || i >= static_cast<std::int64_t>(printers.size()))
            return {};
        return printers[static_cast<std::size_t>(i)];
    } catch (const platform::Error&) {
        return {};
    }
}

std::string storedDataFolder(const std::filesystem::path& folder)
{
    // absolute() resolves against the current folder, and lexically_normal removes "." and ".."
    // parts. For example, "data/../shared" run from /srv gives "/srv/shared/".
    std::string text = platform::pathToUtf8(std::filesystem::absolute(folder).lexically_normal());
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    if (text.empty() || text.back() != separator)
        text += separator;
    return text;
}

std::string aboutVersionLine(std::string_view versionText)
{
    return "Single-User " + std::string(versionText) + " MULTICAT TOB";
}

}  // namespace shell

namespace shell {

namespace {

bool isDriveLetter(std::string_view text)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // Accepts exactly one ASCII letter, or a letter followed by a colon. "E" and "e:" pass; "E:\"
    // does not and is handled as a path.
    return (text.size() == 1 && letter(text[0])) || (text.size() == 2 && letter(text[0]) && text[1] == ':');
}

// Fixed at compile time: only Windows builds treat a bare letter as a drive root.
constexpr bool hasDriveLetters =
#ifdef _WIN32
    true;
#else
    false;
#endif

}  // namespace

OutputDrive outputDrive(std::string_view stored)
{
    const std::string_view text = trimBlanks(stored);
    if (text.empty())
        return {};
    if (isDriveLetter(text)) {
        // On other systems a bare letter counts as not set, not as a relative folder named after
        // the letter.
        if (!hasDriveLetters)
            return {};
        // For example, "e:" becomes the path "e:\", that drive's root.
        return {OutputDriveState::Folder, platform::pathFromUtf8(std::string(1, text[0]) + ":\\")};
    }
    const std::filesystem::path folder = platform::pathFromUtf8(text);
    if (!folder.is_absolute())
        return {OutputDriveState::Relative, {}};
    return {OutputDriveState::Folder, folder};
}

std::optional<std::string> outputDriveProblem(std::string_view text)
{
    // NotSet and Folder both pass; only Relative yields a message.
    if (outputDrive(text).state != OutputDriveState::Relative)
        return std::nullopt;
    return "The Default Output Drive must be a full folder path (such as " +
           std::string(hasDriveLetters ? "E:\\ or E:\\Outgoing" : "/media/usb or /home/shared/outgoing") +
           "), not \"" + std::string(trimBlanks(text)) + "\".";
}

std::string outputDriveNotSetText(std::string_view stored, const std::filesystem::path& file)
{
    const std::string_view text = trimBlanks(stored);
    // A relative entry is named in the message; an empty entry or a bare letter on a system
    // without drives reads as no drive set.
    const std::string why = outputDrive(text).state == OutputDriveState::Relative
                                ? "The output drive \"" + std::string(text) + "\" is not a full folder path"
                                : "No output drive is set";
    return why + ", so the file was not copied. It stays at " + platform::pathToUtf8(file) +
           ".\r\n\r\nChoose the folder for copies in \"Default Output Drive:\" on the Options screen "
           "(Edit > Options).";
}

std::optional<std::string> missingDataFolderQuestion(std::string_view typed)
{
    const std::string_view text = trimBlanks(typed);
    // A blank box asks nothing. The typed text is checked as trimmed, so surrounding blanks do not
    // make an existing folder look missing.
    if (text.empty() || platform::folderExists(folderPath(text)))
        return std::nullopt;
    return "The data folder " + std::string(text) + " does not exist.\r\n\r\nCreate it now?";
}

}  // namespace shell
