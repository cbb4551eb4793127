// Damage for fuzz inputs, drawn from one random sequence so that a run seed gives the same inputs again:
// bit flips, cuts, splices with another input, repeated blocks and numbers set to their limits, in binary
// (little-endian words of 1, 2, 4 and 8 bytes) and as decimal text.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace Fuzz {

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    // A number below n; 0 when n is 0.
    std::size_t Below(std::size_t n);
    // One to a few damages of bytes; other is the input that splices take from.
    std::string Mutate(std::string bytes, const std::string& other);

private:
    void FlipBits(std::string& bytes);
    void Cut(std::string& bytes);
    void Splice(std::string& bytes, const std::string& other);
    void RepeatBlock(std::string& bytes);
    void LimitNumber(std::string& bytes);
    void LimitText(std::string& bytes);
    void RandomBytes(std::string& bytes);
    std::uint64_t Limit(unsigned width);

    std::mt19937_64 random_;
};

} // namespace Fuzz
