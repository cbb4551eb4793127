#include "fuzz/Mutator.h"

#include <algorithm>
#include <cctype>

namespace Fuzz {

namespace {

// The longest input a mutation makes; longer results are cut.
constexpr std::size_t LongestInput = 1 << 20;

} // namespace

std::size_t Mutator::Below(std::size_t n) {
    return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(random_) : 0;
}

std::string Mutator::Mutate(std::string bytes, const std::string& other) {
    for (std::size_t steps = 1 + Below(Below(2) ? 2 : 8); steps > 0; --steps) {
        switch (Below(8)) {
        case 0: FlipBits(bytes); break;
        case 1: Cut(bytes); break;
        case 2: Splice(bytes, other); break;
        case 3: RepeatBlock(bytes); break;
        case 4:
        case 5: LimitNumber(bytes); break;
        case 6: LimitText(bytes); break;
        default: RandomBytes(bytes); break;
        }
    }
    if (bytes.size() > LongestInput)
        bytes.resize(LongestInput);
    return bytes;
}

void Mutator::FlipBits(std::string& bytes) {
    for (std::size_t k = 1 + Below(4); k > 0 && !bytes.empty(); --k)
        bytes[Below(bytes.size())] ^= static_cast<char>(1u << Below(8));
}

// A shorter input: the tail cut off, or a stretch taken out of the middle.
void Mutator::Cut(std::string& bytes) {
    if (Below(2)) {
        bytes.resize(Below(bytes.size() + 1));
    } else {
        const std::size_t at = Below(bytes.size() + 1);
        bytes.erase(at, 1 + Below(Below(2) ? 8 : 512));
    }
}

// A stretch of the other input in place of a stretch of this one, at the same or at any offset.
void Mutator::Splice(std::string& bytes, const std::string& other) {
    if (other.empty())
        return;
    const std::size_t from = Below(other.size());
    const std::size_t length = 1 + Below(other.size() - from);
    const std::size_t at = Below(2) ? std::min(from, bytes.size()) : Below(bytes.size() + 1);
    if (Below(2))
        bytes.replace(at, length, other, from, length);
    else
        bytes.insert(at, other, from, length);
}

// A block of the input written again right after itself, a few times.
void Mutator::RepeatBlock(std::string& bytes) {
    if (bytes.empty())
        return;
    const std::size_t at = Below(bytes.size());
    const std::string block = bytes.substr(at, 1 + Below(Below(2) ? 16 : 1024));
    std::string repeated;
    for (std::size_t k = 1 + Below(Below(4) ? 3 : 64); k > 0; --k)
        repeated += block;
    bytes.insert(at + block.size(), repeated);
}

// 0, 1, -1, a power of two or one either side of it, the width's maxima.
std::uint64_t Mutator::Limit(unsigned width) {
    const unsigned bits = 8 * width;
    const std::uint64_t mask = bits == 64 ? ~0ull : (1ull << bits) - 1;
    std::uint64_t value = 0;
    switch (Below(6)) {
    case 0: value = 0; break;
    case 1: value = 1; break;
    case 2: value = mask; break;
    case 3: value = mask >> 1; break;
    case 4: value = 1ull << (bits - 1); break;
    default: value = (1ull << Below(bits)) + (Below(3) - 1); break;
    }
    return value & mask;
}

// A little-endian number at its limit over the bytes at an offset; often at one that holds a small number,
// as counts and lengths do, with the two's complement check after it that some records carry.
void Mutator::LimitNumber(std::string& bytes) {
    static const unsigned widths[] = {1, 2, 4, 4, 4, 8};
    const unsigned width = widths[Below(std::size(widths))];
    if (bytes.size() < width)
        return;
    std::size_t at = Below(bytes.size() - width + 1);
    if (width == 4 && Below(2)) {
        for (std::size_t tries = 0; tries < 64; ++tries) {
            const std::size_t probe = Below(bytes.size() - 3) & ~std::size_t(3);
            const auto word = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[probe]) |
                                                         static_cast<unsigned char>(bytes[probe + 1]) << 8 |
                                                         static_cast<unsigned char>(bytes[probe + 2]) << 16 |
                                                         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[probe + 3])) << 24);
            if (word > 0 && word < 100000) {
                at = probe;
                break;
            }
        }
    }
    const std::uint64_t value = Limit(width);
    for (unsigned i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    if (width == 4 && at + 8 <= bytes.size() && Below(2)) {
        const auto check = static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(value));
        for (unsigned i = 0; i < 4; ++i)
            bytes[at + 4 + i] = static_cast<char>(check >> (8 * i));
    }
}

// A decimal number of the text set to a limit, in place of the digits there, or put in anywhere.
void Mutator::LimitText(std::string& bytes) {
    static const char* const texts[] = {"0",          "1",          "-1",         "2",         "7",
                                        "8",          "12",         "31",         "32",        "255",
                                        "256",        "65535",      "65536",      "1000000",   "1000001",
                                        "1048576",    "1048577",    "2147483647", "2147483648", "-2147483648",
                                        "4294967295", "4294967296", "9223372036854775807",     "18446744073709551616",
                                        "1e308",      "1e309",      "-0",         "nan",       "inf",
                                        "0.5",        "99999999999999999999999999999"};
    const std::string text = texts[Below(std::size(texts))];
    std::size_t at = Below(bytes.size() + 1);
    std::size_t length = 0;
    for (std::size_t tries = 0; tries < 32 && !bytes.empty(); ++tries) {
        const std::size_t probe = Below(bytes.size());
        if (std::isdigit(static_cast<unsigned char>(bytes[probe]))) {
            at = probe;
            while (at > 0 && std::isdigit(static_cast<unsigned char>(bytes[at - 1])))
                --at;
            while (at + length < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at + length])))
                ++length;
            break;
        }
    }
    bytes.replace(at, length, text);
}

void Mutator::RandomBytes(std::string& bytes) {
    const std::size_t at = Below(bytes.size() + 1);
    std::string noise(1 + Below(8), '\0');
    for (char& c : noise)
        c = static_cast<char>(Below(256));
    if (Below(2) && at < bytes.size())
        bytes.replace(at, noise.size(), noise);
    else
        bytes.insert(at, noise);
}

} // namespace Fuzz
