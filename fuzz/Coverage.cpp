/*
 * Marks a map cell for each step between basic blocks that an input takes, then folds the input's
 * map into the run's to tell whether the input went anywhere new.
 */
#include "fuzz/Coverage.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t MapSize = 1 << 16;

unsigned char inputMap[MapSize];
unsigned char runMap[MapSize];
std::uintptr_t previousBlock = 0;
bool called = false;

} // namespace

// The compiler's hook, called at the start of every basic block of the instrumented code.
extern "C" void __sanitizer_cov_trace_pc() {
    const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    const std::uintptr_t block = (pc * 0x9E3779B97F4A7C15ull) >> 48;
    inputMap[(block ^ previousBlock) & (MapSize - 1)] = 1;
    // The shift keeps direction: blocks 6 then 4 mark cell 4^3 = 7, but 4 then 6 mark 6^2 = 4.
    previousBlock = block >> 1;
    called = true;
}

namespace Fuzz {

bool CoverageWorks() { return called; }

void StartInputCoverage() {
    std::memset(inputMap, 0, sizeof inputMap);
    previousBlock = 0;
}

bool FinishInputCoverage() {
    bool reachedNew = false;
    for (std::size_t i = 0; i < MapSize; ++i) {
        if (inputMap[i] && !runMap[i]) {
            runMap[i] = 1;
            reachedNew = true;
        }
    }
    return reachedNew;
}

std::size_t EdgesReached() {
    std::size_t edges = 0;
    for (unsigned char cell : runMap)
        edges += cell;
    return edges;
}

} // namespace Fuzz
