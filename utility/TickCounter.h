// A tick source: the high-resolution performance counter when the system has one, else milliseconds.
#pragma once

namespace ZEL {

struct TickCounter {
    TickCounter();
    unsigned long long Read() const;

    unsigned long long countsPerSecond;
    bool highResolution;
};

} // namespace ZEL
