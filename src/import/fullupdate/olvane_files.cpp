/*
 * Reads a full-update input file with its first line dropped, failing with error 62 when even that
 * line is missing, and trims blanks from field text.
 */
#include "import/fullupdate/olvane_files.h"

#include "import/engine/import_files.h"
#include "platform/error.h"
#include "shell/trim.h"

namespace fullupdate {

std::vector<std::string> dataLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines = importengine::readImportLines(file);
    if (lines.empty())
        throw platform::Error(62, "Input past end of file");
    lines.erase(lines.begin());
    return lines;
}

std::string trimmed(std::string_view text) { return std::string(shell::trimBlanks(text)); }


}  // namespace fullupdate
