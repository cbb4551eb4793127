// The global object's engine: starts, stops and steps the schedule.
#pragma once

#include <unknwn.h>

namespace VexilHorolan {

// Reached through the global object itself, not by QueryInterface; each reserved argument is 0.
struct IHoroEngine : IUnknown {
    // Always S_OK, also when a start question was cancelled.
    virtual HRESULT STDMETHODCALLTYPE Start(LONG reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stop(LONG reserved) = 0;
    // S_OK when the transmitter made current is the last of the rotation, else E_FAIL.
    virtual HRESULT STDMETHODCALLTYPE AdvanceTx(LONG reserved) = 0;
};

} // namespace VexilHorolan
