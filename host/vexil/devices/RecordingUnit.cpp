/*
 * Answers register, voltage and state calls from simulated devices: pods found by input number and
 * at most one stimulator. A call whose device is not attached fails with an error code, so devices
 * are attached first. What the devices report goes out through report_, tagged "pod" or "stim".
 * Their callbacks hold this unit's address, so it must stay in place as long as they live.
 */
#include "host/vexil/devices/RecordingUnit.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/com/OutArgs.h"

#include <cmath>

namespace {
// What an input without a pod reports: a plain signal input.
constexpr BYTE SignalInputType = 0x01;
} // namespace

RecordingUnit::RecordingUnit(std::function<ULONGLONG()> now,
                             std::function<void(const char*, const std::string&)> report)
    : now_(std::move(now)), report_(std::move(report)) {}

SimulatedPod* RecordingUnit::AttachPod(LONG input) {
    if (input < 0 || input >= Inputs)
        return nullptr;
    auto pod =
        std::make_unique<SimulatedPod>(now_, [this](const std::string& text) { report_("pod", text); });
    // A pod already at this input is destroyed here, and pointers to it from AttachPod, PodAt or
    // FirstPod become invalid.
    return (pods_[input] = std::move(pod)).get();
}

SimulatedPod* RecordingUnit::PodAt(LONG input) {
    // Looked up with find, so asking about an empty input adds no entry.
    auto pod = pods_.find(input);
    return pod == pods_.end() ? nullptr : pod->second.get();
}

SimulatedPod* RecordingUnit::FirstPod() {
    return pods_.empty() ? nullptr : pods_.begin()->second.get();
}

SimulatedStimulator& RecordingUnit::AttachStimulator() {
    // Attaching again destroys the earlier stimulator, and references to it with it.
    stimulator_ =
        std::make_unique<SimulatedStimulator>([this](const std::string& text) { report_("stim", text); });
    return *stimulator_;
}

// The stimulator's interfaces only once a stimulator is attached.
bool RecordingUnit::Offers(REFIID iid) {
    // Withholds just the two stimulator interfaces; true for another id does not say that the unit
    // has it.
    return stimulator_ ||
           (iid != KYR::IidOf<IHostStimulatorControl>() && iid != KYR::IidOf<IHostStimulatorStatus>());
}

HRESULT STDMETHODCALLTYPE RecordingUnit::GetInputInfo(LONG input, LONG, HostInputInfo* info) {
    // The caller fills in size beforehand; a structure of another size is refused before anything
    // is written to it.
    if (!info || info->size != sizeof(HostInputInfo) || input < 0 || input >= Inputs)
        return E_INVALIDARG;
    // A hidden pod is reported like an empty input, although register calls for that input are
    // still passed to it.
    SimulatedPod* pod = PodAt(input);
    *info = HostInputInfo{
        sizeof(HostInputInfo), {}, pod && !pod->GetFaults().hidden ? HostPodDeviceType : SignalInputType};
    return S_OK;
}

HRESULT STDMETHODCALLTYPE RecordingUnit::WriteRegisters(LONG input, LONG, LONG firstRegister, LONG count,
                                                        const BYTE* bytes) {
    SimulatedPod* pod = PodAt(input);
    // PodAt also gives null for an input out of range, so no separate range check is needed.
    return pod ? Guarded([&] { return pod->Write(firstRegister, count, bytes); }) : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE RecordingUnit::ReadRegisters(LONG input, LONG, LONG firstRegister, LONG count,
                                                       BYTE* bytes) {
    SimulatedPod* pod = PodAt(input);
    return pod ? pod->Read(firstRegister, count, bytes) : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE RecordingUnit::SetLowerVolts(double volts) {
    // NaN and infinities are turned away before they reach the stimulator.
    if (!stimulator_ || !std::isfinite(volts))
        return E_INVALIDARG;
    return Guarded([&] {
        stimulator_->SetLower(volts);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE RecordingUnit::GetLowerVolts(double* volts) {
    // Without a stimulator the getters return E_FAIL, where the setters return E_INVALIDARG.
    return stimulator_ ? HandOutValue(stimulator_->Lower(), volts) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE RecordingUnit::SetUpperVolts(double volts) {
    if (!stimulator_ || !std::isfinite(volts))
        return E_INVALIDARG;
    return Guarded([&] {
        stimulator_->SetUpper(volts);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE RecordingUnit::GetUpperVolts(double* volts) {
    return stimulator_ ? HandOutValue(stimulator_->Upper(), volts) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE RecordingUnit::GetState(LONG* state) {
    return stimulator_ ? HandOutValue(stimulator_->state, state) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE RecordingUnit::GetHoldFlag(SHORT* hold) {
    // The type is named because the conditional yields an int, while the out-argument is a SHORT.
    return stimulator_ ? HandOutValue<SHORT>(stimulator_->hold ? 1 : 0, hold) : E_FAIL;
}
