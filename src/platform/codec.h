#pragma once
// The files the system reads and writes are single-byte Windows-1252; the
// program and its databases hold UTF-8. These convert at the file boundary,
// and measure a text as the file will hold it (one byte a character).

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Every byte becomes one character; the five bytes the code page leaves
// unassigned (81, 8D, 8F, 90, 9D) become the control characters of the same
// number, so that they come back unchanged.
std::string cp1252ToUtf8(std::string_view bytes);

// A character the code page cannot hold, and a byte that is not valid UTF-8,
// become '?'.
std::string utf8ToCp1252(std::string_view utf8);
// The same bytes appended to `out`.
void appendCp1252(std::string& out, std::string_view utf8);

// A text's characters (code points; a byte that is no valid UTF-8 counts as
// one), and its first `count` characters, never splitting one.
std::size_t characterCount(std::string_view utf8);
std::string_view firstCharacters(std::string_view utf8, std::size_t count);

// In a Windows-1252 file each character takes one byte: how many bytes
// utf8ToCp1252 makes of the text, and the longest start of the text that
// takes at most maxBytes bytes in the file.
inline std::size_t cp1252Length(std::string_view utf8) { return characterCount(utf8); }
inline std::string_view cutToCp1252(std::string_view utf8, std::size_t maxBytes)
{
    return firstCharacters(utf8, maxBytes);
}

}  // namespace platform
