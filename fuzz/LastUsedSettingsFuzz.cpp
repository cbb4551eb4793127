// The last-used settings in the host's settings store: each input is a list of stored names and values,
// one "name=value" a line. What loads is saved again and must load the same, to the six significant
// digits the stored numbers keep.
#include "fuzz/FuzzEngine.h"

#include "schedule/LastUsedSettings.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/FakeHost.h"

#include <cmath>
#include <sstream>

namespace {

using namespace VexilHorolan;

// ReadInput puts this prefix before each name and Stored cuts it off by length, so inputs hold
// bare names and each stored name must begin with it.
const std::wstring Key = L"zel\\Horolan\\";

struct Host {
    Host() {
        application.store = &store;
        global.SetApplication(&application);
    }
    // Members are destroyed in reverse order, so global outlives application and store; its
    // pointer to application is cleared while that still exists.
    ~Host() { global.SetApplication(nullptr); }
    // A copy's application would still point at the store of the Host it was copied from.
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The global object as it starts, with nothing stored: built once, as building it is slow.
    static Host& Fresh(int which) {
        // These two live across inputs, so whatever a load or save changes must be reset below, or
        // one input's result would depend on those before it.
        static Host hosts[2];
        Host& host = hosts[which];
        host.global.SetHwKind(HwNone);
        host.global.Records().assign(HwKindCount, HwTypeSettings());
        host.store.values.clear();
        host.store.written.clear();
        return host;
    }

    VexilHoroGlobal global;
    FakeApplication application;
    FakeSettingsStore store;
};

// The tolerance is relative: 1234567 stored as 1.23457e+06 is off by 3, where about 12.3 is
// allowed. The equality test comes first because two equal infinities differ by NaN, which would
// fail the comparison.
bool Near(double a, double b) { return a == b || std::fabs(a - b) <= 1e-5 * std::fmax(std::fabs(a), std::fabs(b)); }

// Only seconds and times of day get the tolerance; units, flags and the day count must match
// exactly.
bool SameTiming(const ScheduleSettings& a, const ScheduleSettings& b) {
    return Near(a.recordSeconds, b.recordSeconds) && a.recordUnit == b.recordUnit &&
           Near(a.everySeconds, b.everySeconds) && a.everyUnit == b.everyUnit && a.useFromTo == b.useFromTo &&
           Near(a.fromTime.LocalValue(), b.fromTime.LocalValue()) &&
           Near(a.toTime.LocalValue(), b.toTime.LocalValue()) && a.everyDay == b.everyDay &&
           a.forDays == b.forDays;
}

void ReadInput(const std::string& input) {
    Host& first = Host::Fresh(0);
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);) {
        // The first equals sign splits the line, so later ones belong to the value. A line without
        // one is skipped, and a repeated name keeps its last value.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        first.store.values[Key + std::wstring(line.begin(), line.begin() + equals)] =
            std::wstring(line.begin() + equals + 1, line.end());
    }
    Fuzz::Check(LoadGlobalSettings(first.global), "a load with a store answered false");
    const ScheduleSettings& loaded = first.global.CurrentRecord();
    for (const HwTypeSettings& record : first.global.Records())
        Fuzz::Check(SameTiming(record.settings, loaded), "the values loaded did not reach every record");
    // The finite test is needed beside the sign test, as infinity is above zero.
    Fuzz::Check(std::isfinite(loaded.recordSeconds) && loaded.recordSeconds > 0 &&
                    std::isfinite(loaded.everySeconds) && loaded.everySeconds > 0 && loaded.forDays >= 1 &&
                    loaded.forDays <= 30,
                "a value loaded lies outside what a schedule holds");

    Fuzz::Check(SaveGlobalSettings(first.global), "a save with a store answered false");
    // A separate host takes the second load, because loaded refers into the first and must keep
    // the values of the first load.
    Host& second = Host::Fresh(1);
    second.store.values = first.store.values;
    Fuzz::Check(LoadGlobalSettings(second.global), "a load with a store answered false");
    Fuzz::Check(SameTiming(second.global.CurrentRecord(), loaded), "values saved again load different values");
}

// Writes a store in the form ReadInput parses, so saved settings can serve as seeds.
std::string Stored(const FakeSettingsStore& store) {
    std::string text;
    for (const auto& [name, value] : store.values)
        text += std::string(name.begin() + Key.size(), name.end()) + "=" + std::string(value.begin(), value.end()) + "\n";
    return text;
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    Host defaults;
    SaveGlobalSettings(defaults.global);
    seeds.push_back(Stored(defaults.store));
    Host changed;
    ScheduleSettings& record = changed.global.CurrentRecord();
    record.recordSeconds = 2.5;
    record.recordUnit = 1;
    record.everySeconds = 7200;
    record.everyUnit = 6;
    record.useFromTo = true;
    record.fromTime = ZEL::Time::FromTimeOfDay(22, 0, 0);
    // With a start of 22:00 the span runs past midnight, and the half second exercises a
    // fractional time.
    record.toTime = ZEL::Time::FromTimeOfDay(6, 30, 15.5);
    record.everyDay = false;
    record.forDays = 30;
    SaveGlobalSettings(changed.global);
    seeds.push_back(Stored(changed.store));
    // Written by hand for the edges: a length barely above zero, a start later than the end, and
    // the smallest day count.
    seeds.emplace_back("record=1e-300\nrecordunits=6\nevery=86400\nstart=86399\nend=0\ndays=1\n");
    return seeds;
}

} // namespace

int main(int argc, char** argv) { return Fuzz::Run(argc, argv, {"lastused", Seeds(), ReadInput}); }
