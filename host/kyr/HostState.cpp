/*
 * Answers busy queries with 0 from a single object that is made on first use and never deleted, as
 * its reference counts are fixed numbers and cannot end its life.
 */
#include "host/kyr/HostState.h"

namespace Kyr {

HostState& HostState::Instance() {
    static HostState* state = new HostState;
    return *state;
}

HRESULT STDMETHODCALLTYPE HostState::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRHostState>()) {
        *object = static_cast<IKYRHostState*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE HostState::GetBusy(SHORT* busy) {
    if (!busy)
        return E_POINTER;
    *busy = 0;
    return S_OK;
}

} // namespace Kyr
