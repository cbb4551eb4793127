#include "host/vexil/Transcript.h"

#include <cstdio>

namespace Transcript {

void Line(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace Transcript
