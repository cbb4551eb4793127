// The extension document as the global object reaches it: one per host data document, found on the host
// document under the extension key.
#pragma once

#include "framework/interfaces/Guid.h"
#include "utility/String.h"

struct IHostDataDocument;

namespace VexilHorolan {

struct IdList;
struct ScheduleTiming;

struct IVexilHoroDoc : IUnknown {
    // VARIANT_TRUE and S_OK while the host reports online data for the document; else E_FAIL.
    virtual HRESULT STDMETHODCALLTYPE IsScheduleFlagSet(VARIANT_BOOL* flag) = 0;
    // S_OK only when document is this extension document's own and its file has no saved name.
    virtual HRESULT STDMETHODCALLTYPE IsUnsaved(IHostDataDocument* document, VARIANT_BOOL* unsaved) = 0;
    // Writes the comment when document is this extension document's own.
    virtual HRESULT STDMETHODCALLTYPE AddComment(IHostDataDocument* document, ZEL::String text,
                                                 VARIANT_BOOL atRecordStart) = 0;
    // Mirrors the global object's schedule state.
    virtual HRESULT STDMETHODCALLTYPE SetScheduleState(const ScheduleTiming* timing, const IdList* txList,
                                                       VARIANT_BOOL running, VARIANT_BOOL addComments,
                                                       VARIANT_BOOL autosave, LONG hwKind,
                                                       LONG currentTx) = 0;
};

} // namespace VexilHorolan

KYR_DECLARE_IID(VexilHorolan::IVexilHoroDoc, "088e83fc-55db-4b46-9cab-49df34341c0a");
