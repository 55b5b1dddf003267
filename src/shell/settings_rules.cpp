#include "shell/settings_rules.h"

#include "platform/files.h"

namespace shell {

DistributorBanner distributorBanner(const std::function<platform::Value(std::string_view field)>& field)
{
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
