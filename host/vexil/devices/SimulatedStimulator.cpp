/*
 * Stores a new output level and reports it, as in "lower -5 V".
 */
#include "host/vexil/devices/SimulatedStimulator.h"

#include <cstdio>

void SimulatedStimulator::Set(double& level, double volts, const char* name) {
    level = volts;
    char text[64];
    std::snprintf(text, sizeof text, "%s %g V", name, volts);
    report_(text);
}
