/*
 * Stores installation settings as name and value rows in Site_Settings, and keeps the support
 * access code as a salted, iterated SHA-256 hash computed by its own SHA-256 routine.
 * newAccessCodeHash draws a random salt and passes it to hashAccessCode, which writes the form
 * "sha256:<rounds>:<salt>:<hash>". accessCodeMatches parses that form and recomputes with the
 * stored rounds and salt, so codes hashed under another round count stay checkable. Values are
 * read only when the table exists, and they are written with an upsert keyed on Setting_Name.
 */
#include "shell/site_settings.h"

#include "platform/database.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace shell {

namespace {

// Applies to new hashes only; each stored hash carries its own count.
constexpr int kRounds = 20000;

using Digest = std::array<std::uint8_t, 32>;

// n is always between 2 and 25 here, so neither shift reaches 32.
std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Standard SHA-256 of the bytes, processed in 64-byte blocks of big-endian 32-bit words, with all
// sums wrapping modulo 2^32.
Digest sha256(std::string_view data)
{
    static constexpr std::uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

    std::vector<std::uint8_t> msg(data.begin(), data.end());
    // The bit length is taken before padding. Padding adds 0x80, then zeros until the size is 8
    // short of a multiple of 64, then the length big-endian. For example, 3 bytes become 4, then
    // 52 zeros, then 8 length bytes: one block. 56 bytes become 57, then 63 zeros reach 120, plus
    // 8 gives 128: two blocks.
    const std::uint64_t bits = static_cast<std::uint64_t>(msg.size()) * 8;
    msg.push_back(0x80);
    while (msg.size() % 64 != 56)
        msg.push_back(0);
    for (int i = 7; i >= 0; --i)
        msg.push_back(static_cast<std::uint8_t>(bits >> (i * 8)));

    for (std::size_t block = 0; block < msg.size(); block += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = (std::uint32_t(msg[block + 4 * i]) << 24) | (std::uint32_t(msg[block + 4 * i + 1]) << 16) |
                   (std::uint32_t(msg[block + 4 * i + 2]) << 8) | std::uint32_t(msg[block + 4 * i + 3]);
        // Words 16 to 63 of the schedule are derived from the 16 words read from the block.
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
            const std::uint32_t ch = (e & f) ^ (~e & g);
            const std::uint32_t t1 = hh + s1 + ch + k[i] + w[i];
            const std::uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
            const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
            const std::uint32_t t2 = s0 + maj;
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a; h[1] += b; h[2] += c; h[3] += d;
        h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
    }
    Digest out{};
    // The digest is the eight state words, each written most significant byte first.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            out[4 * i + j] = static_cast<std::uint8_t>(h[i] >> (24 - 8 * j));
    return out;
}

// Lowercase, two characters per byte, high nibble first: the byte 0x3a gives "3a".
std::string hex(const std::uint8_t* bytes, std::size_t n)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    return s;
}

// The first round hashes salt followed by code. Each further round hashes the previous 32 raw
// digest bytes followed by the salt, so rounds = 1 means a single hash. The salt is used as the
// text it is stored as.
std::string stretched(std::string_view code, std::string_view salt, int rounds)
{
    Digest d = sha256(std::string(salt) + std::string(code));
    for (int i = 1; i < rounds; ++i)
        d = sha256(std::string(reinterpret_cast<const char*>(d.data()), d.size()) + std::string(salt));
    return hex(d.data(), d.size());
}

// Compares every character, so the time taken tells nothing of where two
// hashes differ.
bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    return diff == 0;
}

}  // namespace

std::optional<std::string> readSiteSetting(platform::Database& db, std::string_view name)
{
    // A missing table reads as unset instead of failing the query. A null value, an empty value or
    // empty text also gives nullopt.
    if (!db.hasTable("Site_Settings"))
        return std::nullopt;
    const platform::Value v =
        db.scalar("SELECT Setting_Value FROM Site_Settings WHERE Setting_Name = ?", {platform::Value(name)});
    if (v.isNull() || v.isEmpty() || v.toText().empty())
        return std::nullopt;
    return v.toText();
}

void writeSiteSetting(platform::Database& db, std::string_view name, std::string_view value)
{
    // Needs a unique key on Setting_Name for ON CONFLICT to apply; excluded refers to the row that
    // failed to insert.
    db.exec("INSERT INTO Site_Settings (Setting_Name, Setting_Value) VALUES (?, ?) "
            "ON CONFLICT (Setting_Name) DO UPDATE SET Setting_Value = excluded.Setting_Value",
            {platform::Value(name), platform::Value(value)});
}

std::string sha256Hex(std::string_view bytes)
{
    const Digest d = sha256(bytes);
    return hex(d.data(), d.size());
}

std::string hashAccessCode(std::string_view code, std::string_view salt)
{
    return "sha256:" + std::to_string(kRounds) + ":" + std::string(salt) + ":" + stretched(code, salt, kRounds);
}

std::string newAccessCodeHash(std::string_view code)
{
    std::random_device random;
    // 16 bytes, each cut from random_device's unsigned result to its low 8 bits, give a
    // 32-character hex salt.
    std::uint8_t salt[16];
    for (auto& b : salt)
        b = static_cast<std::uint8_t>(random());
    return hashAccessCode(code, hex(salt, sizeof salt));
}

bool accessCodeMatches(std::string_view stored, std::string_view typed)
{
    // sha256:<rounds>:<salt>:<hash>
    const std::string s(stored);
    // p1 to p3 are the first three colons; a missing one leaves p3 as npos, and the text is
    // rejected.
    const auto p1 = s.find(':');
    const auto p2 = p1 == std::string::npos ? p1 : s.find(':', p1 + 1);
    const auto p3 = p2 == std::string::npos ? p2 : s.find(':', p2 + 1);
    if (p3 == std::string::npos || s.substr(0, p1) != "sha256")
        return false;
    int rounds = 0;
    try {
        // stoi skips leading blanks and stops at the first non-digit, so "20000x" reads as 20000.
        // Text that is not a number, or is out of int range, throws and is rejected.
        rounds = std::stoi(s.substr(p1 + 1, p2 - p1 - 1));
    } catch (const std::exception&) {
        return false;
    }
    // Limits the work a stored value can demand to between 1 and ten million rounds.
    if (rounds < 1 || rounds > 10000000)
        return false;
    const std::string salt = s.substr(p2 + 1, p3 - p2 - 1);
    // The hash is everything after the third colon. It must be lowercase hex to match, since hex()
    // writes lowercase.
    return sameText(stretched(typed, salt, rounds), s.substr(p3 + 1));
}

}  // namespace shell
