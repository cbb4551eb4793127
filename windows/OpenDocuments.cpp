/*
 * Gets the host's document manager and copies its list of open documents into a vector of counted
 * references.
 */
#include "windows/OpenDocuments.h"
#include "framework/FrameworkAccess.h"

namespace VexilHorolan {

ComRef<IKYRDocumentManager> HostDocumentManager() {
    ComRef<IKYRDocumentManager> manager;
    if (IKYRApplication* application = KYRGetApplication())
        application->GetDocumentManager(manager.Out());
    return manager;
}

bool ListOpenDocuments(IKYRDocumentManager& manager, std::vector<ComRef<IHostDocumentView>>& documents) {
    // Cleared before the list is asked for, so false leaves an empty vector.
    documents.clear();
    ComRef<IKYREnumDocuments> list;
    manager.EnumDocuments(list.Out());
    if (!list)
        return false;
    for (;;) {
        ComRef<IHostDocumentView> document;
        ULONG fetched = 0;
        // A failing Next ends the list like its normal end, with true.
        if (list->Next(1, document.Out(), &fetched) != S_OK || fetched != 1 || !document)
            return true;
        documents.push_back(std::move(document));
    }
}

} // namespace VexilHorolan
