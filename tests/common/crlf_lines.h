#pragma once
// The lines of a written file, each of which must end in CR LF.

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The file's lines; every line, the last one included, must end in CR LF.
inline std::vector<std::string> crlfLines(const std::filesystem::path& file)
{
    const std::string bytes = readBytes(file);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF at byte " << start;
        if (end == std::string::npos)
            break;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace testsupport
