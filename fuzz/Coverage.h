// Edge coverage from the compiler's trace-pc hooks: in the checked build the readers call
// __sanitizer_cov_trace_pc at every basic block, and each pair of consecutive blocks marks a cell of a map.
#pragma once

#include <cstddef>

namespace Fuzz {

// Whether any instrumented code has run in this process.
bool CoverageWorks();
// Clears the cells of the next input.
void StartInputCoverage();
// Folds the input's cells into those of the run; true when the input reached a cell never reached before.
bool FinishInputCoverage();
// Cells reached in the whole run.
std::size_t EdgesReached();

} // namespace Fuzz
