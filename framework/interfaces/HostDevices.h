// The devices on the inputs of a recording unit: register access and the stimulator output.
#pragma once

#include "framework/interfaces/Guid.h"

// What GetInputInfo tells of an input; the caller sets size to 12 first.
struct HostInputInfo {
    ULONG size;
    BYTE reserved[7];
    BYTE deviceType; // 0x18: a JN Horolan Pod
};
static_assert(sizeof(HostInputInfo) == 12);

inline constexpr BYTE HostPodDeviceType = 0x18;

struct IHostRegisterDevice : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetInputInfo(LONG input, LONG reserved, HostInputInfo* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteRegisters(LONG input, LONG reserved, LONG firstRegister,
                                                     LONG count, const BYTE* bytes) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReadRegisters(LONG input, LONG reserved, LONG firstRegister, LONG count,
                                                    BYTE* bytes) = 0;
};
KYR_DECLARE_IID(IHostRegisterDevice, "b91adbba-234d-4549-b95e-3b26e9d5e637");

// The lower and upper output levels of the stimulator, in volts.
struct IHostStimulatorControl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetLowerVolts(double volts) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLowerVolts(double* volts) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUpperVolts(double volts) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUpperVolts(double* volts) = 0;
};
KYR_DECLARE_IID(IHostStimulatorControl, "c218fd58-2d1f-4782-b3b5-9b0a7805a694");

// The stimulator is ready when its state is 2 and its hold flag is clear.
struct IHostStimulatorStatus : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetState(LONG* state) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHoldFlag(SHORT* hold) = 0;
};
KYR_DECLARE_IID(IHostStimulatorStatus, "c209bd99-4bf5-4d4e-b3a0-a1144a700296");
