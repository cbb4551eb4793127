// What the host executable calls in Kyr.dll besides the COM class object.
#pragma once

#include <windows.h>

struct IKYRObservable;

// Releases every class object that extensions registered, and the host's services; called before the
// host unloads the extensions.
extern "C" typedef void(STDAPICALLTYPE* KyrReleaseClassObjectsProc)();
// Makes a service of the host known to the class registry under key (null takes it away).
extern "C" typedef void(STDAPICALLTYPE* KyrRegisterServiceProc)(ULONG key, IUnknown* service);
// Makes an event source of the host known to the event service, which then takes observers that go away
// off it; a source revokes itself before it goes. The event service keeps no reference.
extern "C" typedef void(STDAPICALLTYPE* KyrRegisterEventSourceProc)(IKYRObservable* source);
extern "C" typedef void(STDAPICALLTYPE* KyrRevokeEventSourceProc)(IKYRObservable* source);
