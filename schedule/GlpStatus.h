// Whether a data file has GLP status or a signature, so that nothing may write it automatically.
#pragma once

#include <unknwn.h>

namespace VexilHorolan {

// Asks the host document's properties for its file status; true exactly when that answers the GLP
// status interface.
bool HasGlpStatusOrSignature(IUnknown* hostDocument);

} // namespace VexilHorolan
