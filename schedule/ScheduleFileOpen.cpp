// The schedule file that the host was asked to open.
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/ComRef.h"
#include "schedule/ScheduleFileReader.h"
#include "schedule/VexilHoroGlobal.h"

namespace VexilHorolan {

HRESULT VexilHoroGlobal::OpenScheduleFile(const ZEL::String& path, LONG_PTR second) {
    // Only a zero second asks for an open document first, creating one when the count is 0;
    // failure there ends the call before any file is read.
    if (second == 0) {
        if (!documentManager)
            return E_FAIL;
        LONG open = 0;
        documentManager->GetDocumentCount(&open);
        if (open == 0) {
            ComRef<IUnknown> document;
            documentManager->NewDocument(0, document.Out());
            if (!document)
                return E_FAIL;
        }
    }
    // Passes its own members to be filled; a refused load leaves the dialog unopened.
    if (!LoadScheduleFile(*this, path, &hwKind, hwTypeSettings))
        return E_FAIL;
    RunSettingsDialog();
    return S_OK;
}

} // namespace VexilHorolan
