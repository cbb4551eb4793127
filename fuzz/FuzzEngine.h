// The loop every fuzz program runs: inputs made from a reader's seeds by the mutator, or read back from
// files, each given to the reader under a time and a memory bound. A crash, a hang, an allocation above the
// bound or a broken property ends the program with failure and leaves the input in the output folder, with
// the run seed and input number that make it again. Files named by --replay are read first, then --inputs
// mutated inputs (1000 unless told; 0 reads the files only).
//
//   <program> [--inputs N] [--seed S] [--out FOLDER] [--seconds-per-input T] [--megabytes-per-input M]
//             [--seeds FOLDER] [--write-seeds FOLDER] [--keep-going] [--replay FILE|FOLDER...]
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Fuzz {

struct Reader {
    // Names the program's output.
    std::string name;
    // Inputs that the module or the storage library wrote.
    std::vector<std::string> seeds;
    // Reads one input and checks what it answered, calling Fail when a property does not hold.
    std::function<void(const std::string& input)> read;
};

// Ends the program with failure for the input being read.
[[noreturn]] void Fail(const std::string& why);

// Fails unless condition holds.
inline void Check(bool condition, const char* what) {
    if (!condition)
        Fail(what);
}

int Run(int argc, char** argv, const Reader& reader);

} // namespace Fuzz
