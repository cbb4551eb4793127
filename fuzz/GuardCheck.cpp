// A program that misbehaves as its first argument says, so that the tests see each kind of fault end the
// fuzz loop at once, with failure and the input written out: guard-page faults, writes just before a block
// and into its slack, a trap of the checked build, a library assertion, a hang and an allocation above the bound.
#include "fuzz/FuzzEngine.h"

#include <climits>
#include <memory>
#include <vector>

namespace {

volatile int sink;
// Offsets and pointers the compiler cannot see through, so that it lets the faults stand.
volatile std::size_t justPast = 4096;
volatile std::ptrdiff_t justBefore = -4;
volatile std::size_t inSlack = 14;

void Misbehave(const std::string& what) {
    if (what == "read-past-end") {
        auto block = std::make_unique<char[]>(4096);
        sink = block.get()[justPast];
    } else if (what == "write-before-start") {
        volatile char* block = new char[100];
        block[justBefore] = 1;
        delete[] block;
    } else if (what == "use-after-free") {
        char* volatile block = new char[64];
        delete[] block;
        sink = block[0];
    } else if (what == "write-into-slack") {
        volatile char* block = new char[13];
        block[inSlack] = 1;
        delete[] block;
    } else if (what == "overflow-trap") {
        volatile int n = INT_MAX;
        sink = n + 1;
    } else if (what == "assertion") {
        std::vector<int> values(3);
        volatile std::size_t at = 3;
        sink = values[at];
    } else if (what == "hang") {
        for (;;)
            sink = sink + 1;
    } else if (what == "huge-allocation") {
        std::vector<char> huge(std::size_t(1) << 33);
        sink = huge[0];
    } else if (what == "broken-property") {
        Fuzz::Fail("told to");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    return Fuzz::Run(argc - 1, argv + 1, {"guardcheck", {argv[1]}, Misbehave});
}
