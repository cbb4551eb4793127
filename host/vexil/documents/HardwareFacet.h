// A document's recording hardware: its state, its device, and the sampling set-up with the trigger.
#pragma once

#include "framework/interfaces/HostRecordingHardware.h"
#include "framework/interfaces/KyrDataDocument.h"
#include "host/vexil/com/Facet.h"

// Joins the hardware, sampling set-up and trigger interfaces in one facet, with all its answers
// drawn from one document. Faults, run state and trigger settings are read at each call and not
// kept here, so they are never older than the call.
class DataDocument;

class HardwareFacet final
    : public Facet<IHostRecordingHardware, IHostSamplingSetup, IHostTrigger, IKYRHardware> {
public:
    explicit HardwareFacet(DataDocument& document);

    HRESULT STDMETHODCALLTYPE GetInputCount(LONG reserved, LONG* count) override;
    HRESULT STDMETHODCALLTYPE CanStartSampling(LONG reserved, VARIANT_BOOL* can) override;
    // The same answer as IsSampling.
    HRESULT STDMETHODCALLTYPE GetRunState(LONG reserved, VARIANT_BOOL* running) override;
    // Also IKYRHardware's: both tell whether a sampling run is on.
    HRESULT STDMETHODCALLTYPE IsSampling(LONG reserved, VARIANT_BOOL* sampling) override;
    // Fails with a null device while the hardware is missing.
    HRESULT STDMETHODCALLTYPE GetDevice(LONG reserved1, LONG reserved2, IUnknown** device) override;
    // Both pointers are required.
    HRESULT STDMETHODCALLTYPE IsHardwareFound(LONG reserved, VARIANT_BOOL* found, BSTR* text) override;
    HRESULT STDMETHODCALLTYPE GetSamplingSetup(IHostSamplingSetup** setup) override;

    HRESULT STDMETHODCALLTYPE GetTrigger(IHostTrigger** trigger) override;

    HRESULT STDMETHODCALLTYPE GetMode(LONG* mode) override;
    // Marks the document as changed, as SetValue does; neither checks the number.
    HRESULT STDMETHODCALLTYPE SetMode(LONG mode) override;
    HRESULT STDMETHODCALLTYPE GetValue(LONG* value) override;
    HRESULT STDMETHODCALLTYPE SetValue(LONG value) override;

    // reason is empty when the document can sample; both pointers are required.
    HRESULT STDMETHODCALLTYPE CanSample(LONG reserved, SHORT* can, BSTR* reason) override;
    HRESULT STDMETHODCALLTYPE IsReady(LONG reserved, SHORT* ready) override;

private:
    // Not counted, so the document must outlive the facet.
    DataDocument& document_;
};
