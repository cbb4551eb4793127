// The recording hardware of a host data document, its sampling set-up and trigger.
#pragma once

#include "framework/interfaces/Guid.h"

struct IHostSamplingSetup;

struct IHostRecordingHardware : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetInputCount(LONG reserved, LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE CanStartSampling(LONG reserved, VARIANT_BOOL* can) = 0;
    // Set while the hardware runs, recording or in Monitor mode.
    virtual HRESULT STDMETHODCALLTYPE GetRunState(LONG reserved, VARIANT_BOOL* running) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsSampling(LONG reserved, VARIANT_BOOL* sampling) = 0;
    // The device behind the hardware: the same object on every call. It answers IHostRegisterDevice,
    // and the stimulator interfaces when the hardware has a stimulator.
    virtual HRESULT STDMETHODCALLTYPE GetDevice(LONG reserved1, LONG reserved2, IUnknown** device) = 0;
    // found is clear, and text says why, when the hardware cannot be reached.
    virtual HRESULT STDMETHODCALLTYPE IsHardwareFound(LONG reserved, VARIANT_BOOL* found, BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSamplingSetup(IHostSamplingSetup** setup) = 0;
};
KYR_DECLARE_IID(IHostRecordingHardware, "cc0f113a-c345-43af-ab61-a32d3b766de6");

struct IHostTrigger;

struct IHostSamplingSetup : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetTrigger(IHostTrigger** trigger) = 0;
};
KYR_DECLARE_IID(IHostSamplingSetup, "a93e9b35-b220-41a5-a22c-862a35013bb9");

// Mode 2 with value 0 samples without waiting for a trigger.
struct IHostTrigger : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetMode(LONG* mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMode(LONG mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetValue(LONG* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetValue(LONG value) = 0;
};
KYR_DECLARE_IID(IHostTrigger, "527b72d5-4718-4c7c-80cd-213f00e8fe4e");
