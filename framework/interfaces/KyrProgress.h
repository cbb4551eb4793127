// The host's progress service and its progress windows.
#pragma once

#include "framework/interfaces/Guid.h"

struct IKYRProgressWindow;
namespace ZEL {
struct IZELString;
}

struct IKYRProgressService : IUnknown {
    // A new progress window, shown at once; the caller owns the reference and the window closes when the
    // last reference goes.
    virtual HRESULT STDMETHODCALLTYPE CreateProgress(LONG reserved1, ZEL::IZELString* title,
                                                     ZEL::IZELString* text, LONG reserved2,
                                                     IKYRProgressWindow** window) = 0;
};
KYR_DECLARE_IID(IKYRProgressService, "67972b3a-f173-4677-960c-a6e2444cc86c");

struct IKYRProgressWindow : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetText(ZEL::IZELString* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetButtonText(LONG button, ZEL::IZELString* text) = 0;
    // S_OK to go on; S_FALSE once the user has pressed the window's button.
    virtual HRESULT STDMETHODCALLTYPE SetPercent(LONG percent) = 0;
};
KYR_DECLARE_IID(IKYRProgressWindow, "f86358bf-d17d-4855-8bb6-1df2b4155fc0");
