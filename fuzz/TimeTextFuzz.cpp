// ISO 8601 time text: each input, its bytes taken as characters, is read as a time; a time read is written
// again, in local form and in UTC, and must read back as the same instant.
#include "fuzz/FuzzEngine.h"

#include "utility/String.h"
#include "utility/Time.h"

#include <cmath>

namespace {

// The text keeps microseconds.
constexpr double Resolution = 1e-6;

void ReadInput(const std::string& input) {
    const std::wstring text(input.begin(), input.end());
    ZEL::Time time;
    const HRESULT read = time.FromIsoText(ZEL::String(text.c_str()));
    Fuzz::Check(read == S_OK || read == S_FALSE || read == E_INVALIDARG, "the reader answered an undocumented code");
    if (read == E_INVALIDARG)
        return;
    Fuzz::Check(std::isfinite(time.LocalValue()), "a time read is not finite");
    for (const bool utc : {false, true}) {
        // The text has four digits for the year: a time near the end of 9999 may have no UTC form.
        unsigned year, month, day;
        time.GetDate(utc, year, month, day);
        if (year > 9999)
            continue;
        const ZEL::String written = time.ToIsoText(utc);
        ZEL::Time back;
        const HRESULT again = back.FromIsoText(written);
        Fuzz::Check(again == S_OK || again == S_FALSE, "a time written again does not read back");
        // The local form keeps the zone; the UTC form gives the UTC clock.
        if (!utc)
            Fuzz::Check(back.HasOffset() == time.HasOffset(), "a time written again lost or gained its zone");
        const double expected = utc ? time.UtcValue() : time.LocalValue();
        const double got = utc ? back.UtcValue() : back.LocalValue();
        Fuzz::Check(std::fabs(got - expected) <= Resolution + std::fabs(expected) * 1e-15,
                    "a time written again reads back as another instant");
    }
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (const ZEL::Time& time : {ZEL::Time(1e9, -36000), ZEL::Time(1216996205.25, 7200), ZEL::Time(86399.5, 0),
                                  ZEL::Time::FromLocalDateTime(2024, 2, 29, 23, 59, 59.999999)}) {
        for (const bool utc : {false, true}) {
            const ZEL::String text = time.ToIsoText(utc);
            seeds.emplace_back(text.c_str(), text.c_str() + text.Length());
        }
    }
    for (const char* text : {"20080725T143005+10", "20080725T143005-0930", "20080725T1430", "00990101T000000Z",
                             "99991231T235959.5Z", "20240229T120000.5+1430"})
        seeds.emplace_back(text);
    return seeds;
}

} // namespace

int main(int argc, char** argv) { return Fuzz::Run(argc, argv, {"timetext", Seeds(), ReadInput}); }
