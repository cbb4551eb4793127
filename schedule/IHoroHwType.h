// The hardware-type interface: everything of a schedule that depends on the hardware it drives.
#pragma once

#include "framework/interfaces/Guid.h"
#include "framework/interfaces/ZELString.h"

struct IHostDataDocument;

namespace VexilHorolan {

struct IHoroGlobalSettings;

// The first argument named reserved is passed as 0 and not read.
struct IHoroHwType : IUnknown {
    // S_OK with VARIANT_TRUE while the status panel is open, else E_FAIL with 0.
    virtual HRESULT STDMETHODCALLTYPE IsPanelOpen(LONG reserved, VARIANT_BOOL* open) = 0;
    // The display name, with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetName(LONG reserved, ZEL::IZELString** name) = 0;
    // The settings subpane of the type inside parent, placed at the rectangle.
    virtual HRESULT STDMETHODCALLTYPE CreateSubpane(LONG reserved, HWND parent, int left, int top, int right,
                                                    int bottom, IHoroGlobalSettings* settings) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePanel(LONG reserved, HWND parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowPanel(LONG reserved, VARIANT_BOOL show) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClosePanel(LONG reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE StartSchedule(LONG unused1, LONG unused2, LONG unused3) = 0;
    virtual HRESULT STDMETHODCALLTYPE AdvanceTx(LONG reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE StopSchedule(LONG reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE DetectHardware(LONG reserved, IHostDataDocument* document) = 0;
    virtual HRESULT STDMETHODCALLTYPE RefreshPanel(LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndRecording(LONG value) = 0;
};

} // namespace VexilHorolan

KYR_DECLARE_IID(VexilHorolan::IHoroHwType, "f5c696cc-3ab6-46fd-bdfe-2e70742f5c3c");
