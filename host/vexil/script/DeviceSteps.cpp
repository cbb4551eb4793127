// The device steps: attach a pod or a stimulator to a document's recording unit, and ask for faults.
#include "host/vexil/HostServices.h"
#include "host/vexil/Script.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/devices/RecordingUnit.h"
#include "host/vexil/script/ScriptSteps.h"
#include "host/vexil/script/StepWords.h"

#include <cstdint>

namespace {

using Words = std::vector<std::wstring>;

// Matches without regard to case; battery keeps its value when no level fits.
bool ReadBattery(const std::wstring& word, SimulatedPod::Battery& battery) {
    static const struct {
        const wchar_t* word;
        SimulatedPod::Battery battery;
    } levels[] = {{L"good", SimulatedPod::Battery::Good},
                  {L"low", SimulatedPod::Battery::Low},
                  {L"critical", SimulatedPod::Battery::Critical},
                  {L"unknown", SimulatedPod::Battery::Unknown}};
    for (const auto& level : levels)
        if (_wcsicmp(word.c_str(), level.word) == 0)
            return battery = level.battery, true;
    return false;
}

// A transmitter word "txN" or "txN.delay", N from 1 to 12; tx is 0-based.
bool ReadTransmitter(const std::wstring& key, int& tx, bool& delay) {
    // rfind from position 0 tests the prefix only. Both outputs count only on success: delay may
    // be set although the word is then refused.
    if (key.rfind(L"tx", 0) != 0)
        return false;
    std::wstring rest = key.substr(2);
    // More than six characters, so that something stands before ".delay". For "tx3.delay" the rest
    // is "3.delay", seven characters: delay is true, the number is 3 and tx becomes 2. For "tx12"
    // the rest is "12", delay is false and tx becomes 11.
    delay = rest.size() > 6 && rest.compare(rest.size() - 6, 6, L".delay") == 0;
    long long number = 0;
    if (!ReadInteger(delay ? rest.substr(0, rest.size() - 6) : rest, number) || number < 1 ||
        number > SimulatedPod::Transmitters)
        return false;
    tx = static_cast<int>(number - 1);
    return true;
}

// attach DOC pod [input=N] [delay=DURATION] [txN=good|low|critical|unknown] [txN.delay=DURATION]
bool AttachPod(DataDocument& document, const Words& words) {
    long long input = 0;
    std::wstring key, value;
    // The input is looked for first, wherever it stands among the options, because the pod must be
    // attached to it before the other options have a pod to act on. Options start at word 3, after
    // the step, the document and "pod". Without the option the input is 0; with several, the last
    // one counts.
    for (size_t i = 3; i < words.size(); ++i)
        if (ReadOption(words[i], key, value) && key == L"input" && !ReadInteger(value, input))
            return StepError("input takes a number");
    SimulatedPod* pod = document.Unit().AttachPod(static_cast<LONG>(input));
    // A null pod means that the unit has no such input, so the error names the range.
    if (!pod)
        return StepError("the recording unit has inputs 0 to " + std::to_string(RecordingUnit::Inputs - 1));
    // Options apply from left to right, and a later one overrides an earlier one. "delay=2
    // tx3.delay=5" gives transmitter 3 a delay of 5 and the others 2, while the reverse order
    // gives all of them 2.
    for (size_t i = 3; i < words.size(); ++i) {
        int tx = 0;
        bool delay = false;
        double seconds = 0;
        SimulatedPod::Battery battery{};
        if (!ReadOption(words[i], key, value))
            return StepError("pod options are key=value");
        // Already used in the first pass; skipped here so that it is not refused as unknown.
        if (key == L"input")
            continue;
        // A value that does not read as a duration of zero or more fails this test and the next,
        // and ends in the error below.
        if (key == L"delay" && (seconds = Script::Seconds(value)) >= 0) {
            for (int t = 0; t < SimulatedPod::Transmitters; ++t)
                pod->At(t).readyDelay = seconds;
        } else if (ReadTransmitter(key, tx, delay) && delay && (seconds = Script::Seconds(value)) >= 0) {
            pod->At(tx).readyDelay = seconds;
        } else if (ReadTransmitter(key, tx, delay) && !delay && ReadBattery(value, battery)) {
            pod->At(tx).battery = battery;
        } else {
            return StepError("unknown pod option " + Utf8(words[i]));
        }
    }
    return true;
}

// attach DOC stim [lower=VOLTS] [upper=VOLTS] [state=N] [hold=on|off]
bool AttachStimulator(DataDocument& document, const Words& words) {
    SimulatedStimulator& stimulator = document.Unit().AttachStimulator();
    for (size_t i = 3; i < words.size(); ++i) {
        std::wstring key, value;
        double volts = 0;
        long long state = 0;
        bool hold = false;
        if (!ReadOption(words[i], key, value))
            return StepError("stimulator options are key=value");
        // Key and value must both fit, so a known key with an unreadable value, such as
        // "hold=maybe", also ends in the error at the bottom.
        if (key == L"lower" && ReadNumber(value, volts))
            stimulator.SetLower(volts);
        else if (key == L"upper" && ReadNumber(value, volts))
            stimulator.SetUpper(volts);
        else if (key == L"state" && ReadInteger(value, state))
            stimulator.state = static_cast<LONG>(state);
        else if (key == L"hold" && ReadSwitch(value, hold))
            stimulator.hold = hold;
        else
            return StepError("unknown stimulator option " + Utf8(words[i]));
    }
    return true;
}

// Puts back the faults of the document and of each attached pod, not just the first. Battery
// levels and ready delays stay, as they are set by attach and are not faults.
void ClearFaults(DataDocument& document) {
    document.Faults() = DocumentFaults{};
    for (LONG input = 0; input < RecordingUnit::Inputs; ++input) {
        // An input without a pod gives null and is skipped.
        if (SimulatedPod* pod = document.Unit().PodAt(input)) {
            pod->GetFaults() = {};
            for (int tx = 0; tx < SimulatedPod::Transmitters; ++tx)
                pod->At(tx).neverReady = false;
        }
    }
}

// fault DOC pod-read | pod-write | pod-input | never-ready TX: the faults of the document's first pod.
bool PodFault(DataDocument& document, const std::wstring& what, const std::wstring& argument) {
    SimulatedPod* pod = document.Unit().FirstPod();
    // Pod faults live in the pod itself, so one must be attached before a fault can be asked for.
    if (!pod)
        return StepError(Utf8(document.Title()) + " has no pod attached");
    long long tx = 0;
    if (what == L"pod-read")
        pod->GetFaults().reads = true;
    else if (what == L"pod-write")
        pod->GetFaults().writes = true;
    else if (what == L"pod-input")
        pod->GetFaults().hidden = true;
    else if (ReadInteger(argument, tx) && tx >= 1 && tx <= SimulatedPod::Transmitters)
        pod->At(static_cast<int>(tx - 1)).neverReady = true;
    else
        return StepError("never-ready takes a transmitter, 1 to 12");
    return true;
}

// The step requires at least three words, so words[2] is there; the argument is optional and empty
// when left out. Most faults only set a flag for the document to meet later, and flags add up
// until "clear".
bool Fault(HostServices& services, DataDocument& document, const Words& words) {
    const std::wstring& what = words[2];
    std::wstring argument = words.size() > 3 ? words[3] : L"";
    DocumentFaults& faults = document.Faults();
    long long code = 0;
    // Pod faults go first to their own function, since they are kept on the pod and not in
    // DocumentFaults.
    if (what.rfind(L"pod-", 0) == 0 || what == L"never-ready")
        return PodFault(document, what, argument);
    if (what == L"sampling") {
        if (!argument.empty() && !ReadInteger(argument, code))
            return StepError("sampling takes a status code");
        // Unlike the flags below, this raises the event at once. The cast keeps the low 32 bits,
        // so a code of 2148204548 and one of -2146762748 both give 0x800B0004, the value used when
        // no code is given.
        services.Events().SamplingStatus(document, argument.empty() ? HRESULT(0x800B0004) : HRESULT(code));
    } else if (what == L"start") {
        faults.startFails = true;
    } else if (what == L"hardware") {
        faults.hardwareMissing = true;
    } else if (what == L"cannot-start") {
        faults.cannotStart = true;
    } else if (what == L"cannot-sample" && !argument.empty()) {
        // The argument is kept as text. Without one the branch is not taken, and the word is
        // refused as unknown.
        faults.cannotSample = argument;
    } else if (what == L"close") {
        faults.refuseClose = true;
    } else if (what == L"clear") {
        ClearFaults(document);
    } else {
        return StepError("unknown fault " + Utf8(what));
    }
    return true;
}

} // namespace

// The steps keep a reference to services and run after this function has returned, so services
// must outlive the script.
void AddDeviceSteps(Script& script, HostServices& services) {
    script.AddStep(L"attach", [&services](const Words& words) {
        DataDocument* document =
            StepDocument(services.Documents(), words, 3, SIZE_MAX, "attach takes a document and pod or stim");
        if (!document)
            return false;
        bool attached = words[2] == L"pod"    ? AttachPod(*document, words)
                        : words[2] == L"stim" ? AttachStimulator(*document, words)
                                              : StepError("attach takes pod or stim");
        // Raised after the options are applied, so that listeners find the device as the step
        // describes it, and not raised for a refused step.
        if (attached)
            services.Events().HardwareChanged(*document);
        return attached;
    });

    script.AddStep(L"fault", [&services](const Words& words) {
        DataDocument* document =
            StepDocument(services.Documents(), words, 3, SIZE_MAX, "fault takes a document and a fault");
        if (!document)
            return false;
        return Fault(services, *document, words);
    });
}
