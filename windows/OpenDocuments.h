// The host's document manager and its open documents, as the subpanes list and close them.
#pragma once

#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/ComRef.h"

#include <vector>

namespace VexilHorolan {

// The host application's document manager; empty without the application or its manager.
ComRef<IKYRDocumentManager> HostDocumentManager();
// The documents open in the manager, in its order, each with a reference; false when it gives no list.
bool ListOpenDocuments(IKYRDocumentManager& manager, std::vector<ComRef<IHostDocumentView>>& documents);

} // namespace VexilHorolan
