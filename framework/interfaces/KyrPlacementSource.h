// A host object that answers placement requests of persistent windows with the rectangle it keeps.
#pragma once

#include "framework/interfaces/KyrMessages.h"

struct IKYRPlacementSource : IUnknown {
    // The reply to a placement request (a host message keyed by the window's id pair); *reply stays null
    // when the source keeps nothing for the window.
    virtual HRESULT STDMETHODCALLTYPE RequestPlacement(IKYRHostMessage* request, IUnknown** reply) = 0;
};
KYR_DECLARE_IID(IKYRPlacementSource, "0d8a3b51-2c47-4f6e-b9a1-5e7c4d2f9a86");
