#include "import/fullupdate/olvane_files.h"

#include "import/engine/import_files.h"
#include "platform/error.h"
#include "shell/trim.h"

namespace fullupdate {

std::vector<std::string> tabFields(std::string_view line, std::size_t count)
{
    std::vector<std::string> fields(count);
    std::size_t field = 0;
    for (char c : line) {
        if (c == '\t') {
            if (++field == count)
                break;
            continue;
        }
        fields[field] += c;
    }
    return fields;
}

std::vector<std::string> dataLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines = importengine::readImportLines(file);
    if (lines.empty())
        throw platform::Error(62, "Input past end of file");
    lines.erase(lines.begin());
    return lines;
}

std::string trimmed(std::string_view text) { return std::string(shell::trimBlanks(text)); }

std::string leftChars(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t chars = 0; i < text.size() && chars < count; ++chars) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return std::string(text.substr(0, i));
}

}  // namespace fullupdate
