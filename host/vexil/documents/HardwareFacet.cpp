/*
 * Answers for a document's recording hardware out of the document's faults, sampling run, set-up
 * and recording unit. Three questions sound alike but differ: IsReady looks at the missing
 * hardware and the run, CanSample at the reasons for a refusal, and CanStartSampling at those
 * reasons together with the run, the open state and the start fault. The trigger setters share one
 * helper.
 */
#include "host/vexil/documents/HardwareFacet.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/com/OutArgs.h"
#include "host/vexil/devices/RecordingUnit.h"
#include "host/vexil/documents/DataDocument.h"
#include "host/vexil/documents/SamplingCheck.h"

namespace {

// Sets one of the document's trigger settings; the document is changed then.
HRESULT ChangeTrigger(DataDocument& document, LONG DocumentSetup::*setting, LONG value) {
    // The member pointer picks the setting, so both setters go through the same steps. The value
    // is stored without a range check, and the document counts as changed even when the value is
    // the same as before.
    return Guarded([&] {
        document.Content().setup.*setting = value;
        document.Changed();
        return S_OK;
    });
}

} // namespace

HardwareFacet::HardwareFacet(DataDocument& document) : Facet(document), document_(document) {}

HRESULT STDMETHODCALLTYPE HardwareFacet::GetInputCount(LONG, LONG* count) {
    return HandOutValue(RecordingUnit::Inputs, count);
}

HRESULT STDMETHODCALLTYPE HardwareFacet::CanStartSampling(LONG, VARIANT_BOOL* can) {
    // The leading colons pick the free function of SamplingCheck; without them the name would mean
    // this method.
    return Guarded([&] { return HandOutValue(VariantBool(::CanStartSampling(document_)), can); });
}

HRESULT STDMETHODCALLTYPE HardwareFacet::GetRunState(LONG, VARIANT_BOOL* running) {
    return HandOutValue(VariantBool(document_.Sampling().Active()), running);
}

HRESULT STDMETHODCALLTYPE HardwareFacet::IsSampling(LONG, VARIANT_BOOL* sampling) {
    return HandOutValue(VariantBool(document_.Sampling().Active()), sampling);
}

HRESULT STDMETHODCALLTYPE HardwareFacet::GetDevice(LONG, LONG, IUnknown** device) {
    if (!device)
        return E_POINTER;
    *device = nullptr;
    // With the hardware missing the caller gets E_FAIL, and device is already null by then.
    if (document_.Faults().hardwareMissing)
        return E_FAIL;
    return document_.Unit().QueryInterface(IID_IUnknown, reinterpret_cast<void**>(device));
}

HRESULT STDMETHODCALLTYPE HardwareFacet::IsHardwareFound(LONG, VARIANT_BOOL* found, BSTR* text) {
    if (!found || !text)
        return E_POINTER;
    // Missing hardware is an ordinary answer here, not a failure as in GetDevice: found becomes
    // false and text says why. When the hardware is there, the text is empty.
    bool missing = document_.Faults().hardwareMissing;
    *found = VariantBool(!missing);
    return HandOutText(missing ? L"The recording hardware is not connected." : L"", text);
}

// The set-up and the trigger are asked of the document, not of this facet, so the document decides
// which object answers.
HRESULT STDMETHODCALLTYPE HardwareFacet::GetSamplingSetup(IHostSamplingSetup** setup) {
    return document_.QueryIdentity(KYR::IidOf<IHostSamplingSetup>(), reinterpret_cast<void**>(setup));
}

HRESULT STDMETHODCALLTYPE HardwareFacet::GetTrigger(IHostTrigger** trigger) {
    return document_.QueryIdentity(KYR::IidOf<IHostTrigger>(), reinterpret_cast<void**>(trigger));
}

HRESULT STDMETHODCALLTYPE HardwareFacet::GetMode(LONG* mode) {
    return HandOutValue(document_.Content().setup.triggerMode, mode);
}

HRESULT STDMETHODCALLTYPE HardwareFacet::SetMode(LONG mode) {
    return ChangeTrigger(document_, &DocumentSetup::triggerMode, mode);
}

HRESULT STDMETHODCALLTYPE HardwareFacet::GetValue(LONG* value) {
    return HandOutValue(document_.Content().setup.triggerValue, value);
}

HRESULT STDMETHODCALLTYPE HardwareFacet::SetValue(LONG value) {
    return ChangeTrigger(document_, &DocumentSetup::triggerValue, value);
}

HRESULT STDMETHODCALLTYPE HardwareFacet::CanSample(LONG, SHORT* can, BSTR* reason) {
    if (!can || !reason)
        return E_POINTER;
    return Guarded([&] {
        // The flag and the text come from one check and cannot disagree: can is true exactly when
        // there is no reason against it. A run in progress does not count, so can may be true
        // while CanStartSampling says no.
        std::wstring refusal = SamplingRefusal(document_);
        *can = VariantBool(refusal.empty());
        return HandOutText(refusal, reason);
    });
}

HRESULT STDMETHODCALLTYPE HardwareFacet::IsReady(LONG, SHORT* ready) {
    // Channels are not looked at: with none enabled this can still be true while CanSample
    // refuses.
    return HandOutValue(VariantBool(!document_.Faults().hardwareMissing && !document_.Sampling().Active()),
                        ready);
}
