/*
 * Collects the open documents into a list of its own before closing the first, so the walk does
 * not depend on the host's list, which shrinks as documents close.
 */
#include "windows/CloseAllDocuments.h"
#include "windows/OpenDocuments.h"

namespace VexilHorolan {

HRESULT CloseAllDocuments() {
    ComRef<IKYRDocumentManager> manager = HostDocumentManager();
    std::vector<ComRef<IHostDocumentView>> documents;
    if (!manager || !ListOpenDocuments(*manager.Get(), documents) || documents.empty())
        return E_FAIL;
    for (const ComRef<IHostDocumentView>& document : documents) {
        const HRESULT closed = manager->CloseDocument(document.Get(), 0);
        if (closed != S_OK)
            return closed;
    }
    return S_OK;
}

} // namespace VexilHorolan
