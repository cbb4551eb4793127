// The global object's document list.
#pragma once

#include "framework/interfaces/ZELString.h"

namespace VexilHorolan {

// Reached through the global object itself, not by QueryInterface; each reserved argument is 0.
struct IHoroGlobalSettings : IUnknown {
    // The slots that are used and have a document.
    virtual HRESULT STDMETHODCALLTYPE GetUsedDocCount(LONG reserved, int* count) = 0;
    // The live timing as 16 tab-separated fields, and the path of the slot of the host document object;
    // both with a reference for the caller. E_FAIL, with nothing written, when no slot holds the object.
    virtual HRESULT STDMETHODCALLTYPE GetDocSettingsText(LONG reserved, IUnknown* document,
                                                         ZEL::IZELString** text, ZEL::IZELString** path) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDocumentOpened(LONG reserved, IUnknown* document) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDocumentClosed(LONG reserved, IUnknown* document) = 0;
};

} // namespace VexilHorolan
