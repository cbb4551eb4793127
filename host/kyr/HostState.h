// The host-state service: the stand-in host is never busy.
#pragma once

#include "framework/interfaces/KyrApplication.h"

namespace Kyr {

class HostState final : public IKYRHostState {
public:
    static HostState& Instance();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetBusy(SHORT* busy) override;

private:
    HostState() = default;
};

} // namespace Kyr
