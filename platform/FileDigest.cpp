/*
 * Computes SHA-256 digests as lower-case hex text, for bytes in memory or for a file read in
 * pieces. Both entry points feed a local digest object, which gathers input into 64-byte blocks
 * and folds each full block into eight running words. Asking for the hex text pads and closes the
 * message, so it comes last and once per object. No state is shared between calls.
 */
#include "platform/FileDigest.h"

#include "platform/TextFiles.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

constexpr std::array<uint32_t, 64> RoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

uint32_t RotateRight(uint32_t value, int bits)
{
    // `bits` must stay within 1 to 31: with 0 the left shift would be by 32, which is undefined
    // for a 32-bit value.
    return (value >> bits) | (value << (32 - bits));
}

// The running state of one digest, fed in blocks of 64 bytes.
class Sha256 {
public:
    void Add(std::string_view bytes)
    {
        for (const char byte : bytes) {
            Block[Filled++] = static_cast<unsigned char>(byte);
            // Compress sets Filled back to 0, so the index above stays below 64 and input may be
            // split between calls at any point.
            if (Filled == Block.size())
                Compress();
        }
        Length += bytes.size();
    }

    std::string Hex()
    {
        // Taken before the padding, because the Add calls below count their bytes into Length too.
        const uint64_t bits = Length * 8;
        const char one = static_cast<char>(0x80);
        Add(std::string_view(&one, 1));
        // Leaves exactly 8 bytes for the length. A 3-byte message gets 52 zeros and fits one
        // block; with 60 bytes the marker makes 61, so the zeros fill that block and 56 bytes of a
        // second.
        while (Filled != 56)
            Add(std::string_view("\0", 1));
        for (int shift = 56; shift >= 0; shift -= 8) {
            const char byte = static_cast<char>((bits >> shift) & 0xFF);
            Add(std::string_view(&byte, 1));
        }
        std::string text;
        for (const uint32_t word : State) {
            char hex[9];
            // The zero padding keeps leading zeros, so eight words give 64 characters.
            std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(word));
            text += hex;
        }
        return text;
    }

private:
    void Compress()
    {
        std::array<uint32_t, 64> w{};
        for (std::size_t i = 0; i < 16; ++i)
            w[i] = uint32_t{Block[4 * i]} << 24 | uint32_t{Block[4 * i + 1]} << 16 | uint32_t{Block[4 * i + 2]} << 8 |
                   uint32_t{Block[4 * i + 3]};
        for (std::size_t i = 16; i < 64; ++i) {
            const uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::array<uint32_t, 8> v = State;
        for (std::size_t i = 0; i < 64; ++i) {
            const uint32_t s1 = RotateRight(v[4], 6) ^ RotateRight(v[4], 11) ^ RotateRight(v[4], 25);
            const uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const uint32_t t1 = v[7] + s1 + choice + RoundConstants[i] + w[i];
            const uint32_t s0 = RotateRight(v[0], 2) ^ RotateRight(v[0], 13) ^ RotateRight(v[0], 22);
            const uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            // The whole right side is built from the old values before v is assigned.
            v = {t1 + s0 + majority, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
        }
        for (std::size_t i = 0; i < 8; ++i)
            State[i] += v[i];
        Filled = 0;
    }

    std::array<uint32_t, 8> State = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<unsigned char, 64> Block{};
    std::size_t Filled = 0;
    uint64_t Length = 0;
};

}  // namespace

std::string Sha256Hex(std::string_view bytes)
{
    Sha256 digest;
    digest.Add(bytes);
    return digest.Hex();
}

std::string FileSha256Hex(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EFileError(errno, "Cannot open file \"" + path + "\"");
    Sha256 digest;
    char buffer[65536];
    // A short last read fails but still reports its bytes: 70000 bytes arrive as 65536, then 4464,
    // and the next read gets 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        digest.Add(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
    if (in.bad())
        throw EFileError(errno, "Cannot read file \"" + path + "\"");
    return digest.Hex();
}
