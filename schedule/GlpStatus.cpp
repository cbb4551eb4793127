/*
 * Follows the host document to its properties and on to its status object, answering true only if
 * that object offers both status interfaces; a document without properties yields false.
 */
#include "schedule/GlpStatus.h"
#include "framework/interfaces/HostDataDocument.h"
#include "schedule/ComRef.h"

namespace VexilHorolan {

bool HasGlpStatusOrSignature(IUnknown* hostDocument) {
    ComRef<IHostDocumentProperties> properties =
        ComRef<IUnknown>::Query<IHostDocumentProperties>(hostDocument);
    if (!properties)
        return false;
    ComRef<IUnknown> status;
    properties->GetStatusObject(status.Out());
    ComRef<IHostFileStatus> fileStatus = status.As<IHostFileStatus>();
    return fileStatus && fileStatus.As<IHostGlpStatus>();
}

} // namespace VexilHorolan
