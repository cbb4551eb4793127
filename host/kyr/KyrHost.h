// What the host executable calls in Kyr.dll besides the COM class object.
#pragma once

#include <windows.h>

// Releases every class object that extensions registered; called before the host unloads them.
extern "C" typedef void(STDAPICALLTYPE* KyrReleaseClassObjectsProc)();
