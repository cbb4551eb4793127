// The simulated stimulator output of a recording unit: a lower and an upper output level in volts, a
// state and a hold flag. It is ready when the state is 2 and the hold flag is clear.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class SimulatedStimulator {
public:
    static constexpr LONG ReadyState = 2;

    explicit SimulatedStimulator(std::function<void(const std::string&)> report)
        : report_(std::move(report)) {}

    double Lower() const { return lower_; }
    double Upper() const { return upper_; }
    void SetLower(double volts) { Set(lower_, volts, "lower"); }
    void SetUpper(double volts) { Set(upper_, volts, "upper"); }

    LONG state = ReadyState;
    bool hold = false;

private:
    void Set(double& level, double volts, const char* name);

    std::function<void(const std::string&)> report_;
    double lower_ = -5.0;
    double upper_ = 5.0;
};
