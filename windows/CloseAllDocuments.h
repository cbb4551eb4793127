// Closing every data document open in the host.
#pragma once

#include <windows.h>

namespace VexilHorolan {

// Asks the host to close each open document in turn. S_OK when every one closed; the first other answer
// ends the walk and is the result (S_FALSE: the user kept a document open); E_FAIL when no document was
// open or the host's document manager or its list is missing.
HRESULT CloseAllDocuments();

} // namespace VexilHorolan
