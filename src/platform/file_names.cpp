// Names of files: UTF-8 paths, and names looked up without regard to case,
// as Windows finds them.

#include "platform/file_io.h"
#include "platform/files.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace platform {

namespace {

// Lower case of one code point, for the letters Windows-1252 has in both cases.
char32_t foldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    switch (c) {
    case 0x160: return 0x161;  // S caron
    case 0x152: return 0x153;  // OE
    case 0x17D: return 0x17E;  // Z caron
    case 0x178: return 0xFF;   // Y diaeresis
    default: return c;
    }
}

// UTF-8 to code points folded to lower case; a byte that is not valid UTF-8
// stands for itself.
std::u32string foldName(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = len > 0 && i + len <= s.size();
        for (int k = 1; valid && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            valid = (cb & 0xC0) == 0x80;
            cp = (cp << 6) | (cb & 0x3F);
        }
        if (!valid) {
            cp = b;
            len = 1;
        }
        out.push_back(foldCase(cp));
        i += len;
    }
    return out;
}

// One name in one folder: the exact name if present, else the first match
// by byte order among those that differ only in case.
std::optional<std::string> findEntry(const fs::path& folder, std::string_view name)
{
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec)
        return std::nullopt;
    const std::u32string wanted = foldName(name);
    std::optional<std::string> found;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::string entry = pathToUtf8(it->path().filename());
        if (entry == name)
            return entry;
        if (foldName(entry) == wanted && (!found || entry < *found))
            found = std::move(entry);
    }
    return found;
}

struct Walk {
    fs::path path;
    bool complete = true;  // every part was found
    bool named = false;    // the name had a part at all
};

// Follows `name` part by part from `folder`; parts past the first one not
// found are taken as given.
Walk walkName(const fs::path& folder, std::string_view name)
{
    Walk w{folder};
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        w.named = true;
        std::optional<std::string> entry;
        if (w.complete && part != "..") {
            entry = findEntry(w.path, part);
            w.complete = entry.has_value();
        }
        w.path /= pathFromUtf8(entry ? *entry : std::string(part));
    }
    return w;
}

}  // namespace

fs::path pathFromUtf8(std::string_view utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const fs::path& path)
{
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

// ---- Finding files -------------------------------------------------------

bool sameFileName(std::string_view a, std::string_view b)
{
    return foldName(a) == foldName(b);
}

std::optional<fs::path> findFile(const fs::path& folder, std::string_view name)
{
    Walk w = walkName(folder, name);
    if (!w.complete || !w.named)
        return std::nullopt;
    std::error_code ec;
    if (!fs::exists(w.path, ec))  // a ".." past the root, say
        return std::nullopt;
    return std::move(w.path);
}

fs::path resolveFile(const fs::path& folder, std::string_view name)
{
    return walkName(folder, name).path;
}

Error fileNotFound(const fs::path& folder, std::string_view name)
{
    return Error(err::FileNotFound, "File not found: " + pathToUtf8(resolveFile(folder, name)));
}

std::vector<std::string> listFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::error_code typeEc;
        if (it->is_regular_file(typeEc))
            names.push_back(pathToUtf8(it->path().filename()));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto fa = foldName(a), fb = foldName(b);
        return fa != fb ? fa < fb : a < b;
    });
    return names;
}

fs::path fileio::folderOf(const fs::path& file)
{
    fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

}  // namespace platform
