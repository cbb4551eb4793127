// The host's own steps: the settings store, the virtual clock, the progress window, and "set host".
#include "host/vexil/HostServices.h"
#include "host/vexil/Script.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/clock/ClockText.h"
#include "host/vexil/script/ScriptSteps.h"
#include "host/vexil/script/StepWords.h"

namespace {
using Words = std::vector<std::wstring>;
} // namespace

// Checks the value before looking at the key, so a bad switch word is reported even when the key
// is unknown too. Nothing in the services changes unless both are accepted.
bool SetHostKey(HostServices& services, const std::wstring& key, const std::wstring& value) {
    bool flag = false;
    long long group = 0, option = 0;
    // 7 is the length of "option.", so the search finds the dot between the two numbers. In
    // "option.3.12" it is at 8, which gives group 3 and option 12. A key shorter than that simply
    // yields npos.
    size_t dot = key.find(L'.', 7);
    if (!ReadSwitch(value, flag))
        return StepError("host settings are on or off");
    if (key == L"busy")
        services.App().SetBusy(flag);
    else if (key.rfind(L"option.", 0) == 0 && dot != std::wstring::npos &&
             ReadInteger(key.substr(7, dot - 7), group) && ReadInteger(key.substr(dot + 1), option))
        services.App().SetOption(static_cast<LONG>(group), static_cast<LONG>(option), flag);
    else
        return StepError("cannot set host " + Utf8(key));
    return true;
}

// The steps keep a reference to services, so it must outlive the script's step table. The first
// word is the step's own name, which is why a step without arguments expects a size of 1.
void AddHostSteps(Script& script, HostServices& services) {
    // setting NAME VALUE writes the store; setting NAME prints what it holds.
    script.AddStep(L"setting", [&services](const Words& words) {
        if (words.size() == 3)
            return services.Settings().Set(words[1], words[2]) || StepError("cannot store " + Utf8(words[1]));
        if (words.size() != 2)
            return StepError("setting takes a name and maybe a value");
        std::wstring value;
        bool stored = services.Settings().Get(words[1], value);
        // A name that is not stored is a normal answer, printed as "not stored", and the step
        // still succeeds.
        Transcript::Line("setting: " + Utf8(words[1]) + (stored ? " = " + Utf8(value) : " not stored"));
        return true;
    });

    script.AddStep(L"clock", [&services](const Words& words) {
        ULONGLONG utc = 0;
        // Real time is refused first, whatever the words are. The time is parsed completely before
        // Set, so a malformed one leaves the clock as it was.
        if (!services.Clock().IsVirtual())
            return StepError("the clock can be set only on virtual time (--clock virtual)");
        if (words.size() != 2 || !ParseClockText(words[1], utc))
            return StepError("clock takes a time \"YYYY-MM-DD HH:MM:SS\"");
        services.Clock().Set(utc);
        return true;
    });

    script.AddStep(L"time", [&services](const Words& words) {
        if (words.size() != 1)
            return StepError("time takes nothing");
        Transcript::Line("time: " + ClockText(services.Clock().Now()));
        return true;
    });

    script.AddStep(L"progress", [&services](const Words& words) {
        if (words.size() != 2 || words[1] != L"stop")
            return StepError("progress takes stop");
        services.Progress().PressStop();
        return true;
    });
}
