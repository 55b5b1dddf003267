#pragma once
// What the four tab-delimited files of the full update share: their names,
// the header line that is dropped, the tab-numbered fields, and the text
// rules of the values written from them.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fullupdate {

inline constexpr const char* kPartnersFile = "PARTNERS.TXT";
inline constexpr const char* kItemsFile = "ITEMS.TXT";
inline constexpr const char* kStockFile = "inv.txt";
inline constexpr const char* kSalesFile = "sales.txt";


// The data lines of a file: every line after the header, a blank line
// included. A file without even its header cannot be read: error 62.
std::vector<std::string> dataLines(const std::filesystem::path& file);

// Leading and trailing blanks removed.
std::string trimmed(std::string_view text);

}  // namespace fullupdate
