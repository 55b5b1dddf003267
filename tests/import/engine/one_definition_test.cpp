// No routine of the import code is written twice: a function with the same
// name and parameter types defined in two source files is a copy that
// should be one shared routine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string trim(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The parameter types of "int a, const std::string& b = {}": the names and
// defaults dropped.
std::string parameterTypes(const std::string& params)
{
    std::string shape;
    int depth = 0;
    std::string current;
    const auto flush = [&] {
        std::string p = trim(current.substr(0, current.find('=')));
        const std::regex name(R"(^(.*[\s\*&>])\w+$)");
        std::smatch m;
        if (std::regex_match(p, m, name))
            p = trim(m[1].str());
        shape += (shape.empty() ? "" : ",") + p;
        current.clear();
    };
    for (char c : params) {
        if (c == '<' || c == '(' || c == '{')
            ++depth;
        if (c == '>' || c == ')' || c == '}')
            --depth;
        if (c == ',' && depth == 0)
            flush();
        else
            current += c;
    }
    if (!trim(current).empty())
        flush();
    return shape;
}

// "name(types)" of every function defined at namespace level in a file:
// a line starting in column 0 with a call shape, its body opening on the
// line after the closing parenthesis.
std::set<std::string> definitions(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    std::set<std::string> found;
    const std::regex head(R"(^[A-Za-z_][\w:<>,\s\*&]*[\s\*&]([A-Za-z_][\w:]*)\((.*)$)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(lines[i], m, head) || lines[i].starts_with("return") || lines[i].ends_with(";"))
            continue;
        std::string rest = m[2].str();
        std::size_t j = i;
        while (rest.find(')') == std::string::npos && j + 1 < lines.size())
            rest += " " + trim(lines[++j]);
        const auto close = rest.rfind(')');
        if (close == std::string::npos || j + 1 >= lines.size() || !lines[j + 1].starts_with("{"))
            continue;
        found.insert(m[1].str() + "(" + parameterTypes(rest.substr(0, close)) + ")");
    }
    return found;
}

TEST(ImportCode, NoRoutineIsDefinedInTwoFiles)
{
    const fs::path root = fs::path(WS_SOURCE_DIR) / "src" / "import";
    ASSERT_TRUE(fs::exists(root));
    std::map<std::string, std::vector<std::string>> where;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".cpp")
            continue;
        for (const auto& d : definitions(entry.path()))
            where[d].push_back(fs::relative(entry.path(), root).string());
    }
    EXPECT_GT(where.count("GetData(std::string_view,int,int)"), 0u) << "the scan found no definitions";
    for (const auto& [routine, files] : where) {
        if (routine.starts_with("main(") || routine.find("::") != std::string::npos)
            continue;
        EXPECT_EQ(files.size(), 1u) << routine << " is defined in " << files.size() << " files";
    }
}

}  // namespace
