// Seeded schedules for the round-trip properties of the stored forms: every stored field over the range
// that the settings dialog and the readers accept, with its limits now and then, and texts that hold
// non-ASCII characters (also pairs beyond the basic plane) and, when asked, NUL units.
#pragma once

#include "schedule/HwTypeSettings.h"

#include <random>

class RandomSchedule {
public:
    explicit RandomSchedule(unsigned seed) : random_(seed) {}

    // Up to 24 units.
    ZEL::String Text(bool nuls);
    // A record of the hardware type; the n-th record of a run takes the limits of the ranges first.
    VexilHorolan::HwTypeSettings Record(int hwType, bool nuls);
    // One record per hardware type.
    VexilHorolan::HwTypeRecords Records(bool nuls);

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Coin() { return Between(0, 1) == 1; }
    // A positive number of seconds from a millisecond to about a year, whole most of the time.
    double Seconds();

private:
    std::mt19937 random_;
    int made_ = 0;
};
