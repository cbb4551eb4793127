#include "host/vexil/Transcript.h"
#include "host/vexil/clock/HostClock.h"

#include <cstdio>

namespace Transcript {

void Line(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    // The run has done something: the messages it caused are handled before the clock moves on.
    HostClock::Instance().Stir();
}

} // namespace Transcript
