/*
 * Converts between Windows-1252 bytes and UTF-8 one character at a time: bytes 80..9F go through
 * the kHigh table, and every other byte maps to the code point of the same value. nextCodePoint
 * decodes UTF-8 strictly. characterCount, firstCharacters and the Windows-1252 writer all step
 * with it, so an invalid byte counts, cuts and converts as exactly one character in each of them.
 */
#include "platform/codec.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

// Code points of the bytes 80..9F; the unassigned ones keep their number.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Not a code point, so toByte finds it in no range and no table slot and turns it into '?'.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Reads one character at pos; a byte that does not start a valid sequence
// counts as one invalid character of one byte.
char32_t nextCodePoint(std::string_view s, std::size_t& pos)
{
    auto b = static_cast<unsigned char>(s[pos]);
    std::size_t len;
    char32_t cp;
    if (b < 0x80) {
        ++pos;
        return b;
    } else if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
    } else {
        ++pos;
        return kInvalid;
    }
    // A sequence cut off by the end of the text, like a bad continuation byte below, consumes only
    // its lead byte; the bytes after it are read again as characters of their own.
    if (pos + len > s.size()) {
        ++pos;
        return kInvalid;
    }
    for (std::size_t k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[pos + k]);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return kInvalid;
        }
        // Each continuation byte adds six bits: C3 A9 starts at 0x03, then (0x03 << 6) | 0x29
        // gives 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kInvalid;
    }
    pos += len;
    return cp;
}

// Code points below 80 and from A0 to FF are the same number as their byte; the rest are searched
// for in kHigh, so only its 32 values reach the bytes 80..9F.
char toByte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Writes at most three bytes, which is enough for the single bytes and table values that
// cp1252ToUtf8 passes in.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    appendCp1252(out, utf8);
    return out;
}

void appendCp1252(std::string& out, std::string_view utf8)
{
    for (std::size_t pos = 0; pos < utf8.size();) {
        // A run of ASCII, most of any text, is the same bytes in both.
        const std::size_t ascii = pos;
        while (pos < utf8.size() && static_cast<unsigned char>(utf8[pos]) < 0x80)
            ++pos;
        out.append(utf8.substr(ascii, pos - ascii));
        if (pos < utf8.size())
            out += toByte(nextCodePoint(utf8, pos));
    }
}

std::size_t characterCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++n) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80)
            ++pos;
        else
            nextCodePoint(utf8, pos);
    }
    return n;
}

std::string_view firstCharacters(std::string_view utf8, std::size_t count)
{
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < utf8.size(); ++n)
        nextCodePoint(utf8, pos);
    return utf8.substr(0, pos);
}

}  // namespace platform
