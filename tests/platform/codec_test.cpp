/*
 * Checks the conversion between single-byte Windows text and UTF-8: each byte value survives a
 * round trip, the Windows-only characters map both ways, characters without a single-byte form and
 * malformed UTF-8 become question marks, and a cut to a character count keeps whole characters.
 */
#include "platform/codec.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Codec, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // Bytes from 0x80 up take more than one UTF-8 byte each, so a length of 256 shows that
    // cp1252Length counts characters, not bytes.
    std::string utf8 = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
    EXPECT_EQ(cp1252Length(utf8), 256u);
}

TEST(Codec, MapsTheWindowsCharacters)
{
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\u20AC");
    EXPECT_EQ(cp1252ToUtf8("caf\xE9"), "caf\u00E9");
    EXPECT_EQ(cp1252ToUtf8("\x93quoted\x94 \x96 \x99"), "\u201Cquoted\u201D \u2013 \u2122");
    EXPECT_EQ(utf8ToCp1252("Jalape\u00F1o \u20AC5"), "Jalape\xF1o \x80" "5");
    EXPECT_EQ(utf8ToCp1252("\u0160\u017E\u0178"), "\x8A\x9E\x9F");
}

TEST(Codec, UnrepresentableAndBrokenInputBecomeQuestionMarks)
{
    EXPECT_EQ(utf8ToCp1252("a\u4E2Db"), "a?b");          // CJK
    EXPECT_EQ(utf8ToCp1252("\U0001F600"), "?");           // outside the BMP
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");               // cut sequence
    EXPECT_EQ(utf8ToCp1252("\xC0\xAF"), "??");            // overlong form
    EXPECT_EQ(utf8ToCp1252("\xED\xA0\x80"), "???");       // surrogate
    // Each unrepresentable or broken sequence counts as the one character it becomes.
    EXPECT_EQ(cp1252Length("a\u4E2D\xC3"), 3u);
}

TEST(Codec, CutsWithoutSplittingACharacter)
{
    std::string text = "Cr\u00E8me br\u00FBl\u00E9e";  // 12 characters, 15 UTF-8 bytes
    EXPECT_EQ(cp1252Length(text), 12u);
    EXPECT_EQ(cutToCp1252(text, 3), "Cr\u00E8");
    EXPECT_EQ(cutToCp1252(text, 2), "Cr");
    EXPECT_EQ(cutToCp1252(text, 0), "");
    EXPECT_EQ(cutToCp1252(text, 50), text);
    EXPECT_EQ(cutToCp1252("\u20AC\u20AC", 1), "\u20AC");
}
