// Reaching the host framework and its services.
//
// Every getter caches one process-wide pointer without a reference of its own: the framework keeps its
// services alive for the life of the process. Callers use the pointer without releasing it; a caller that
// keeps a service beyond the call takes its own reference. A getter returns null when the service is not
// available, and asks again on the next call.
#pragma once

#include "framework/interfaces/KyrApplication.h"
#include "framework/interfaces/KyrCommands.h"
#include "framework/interfaces/KyrCustomDocuments.h"
#include "framework/interfaces/KyrDebug.h"
#include "framework/interfaces/KyrFramework.h"
#include "framework/interfaces/KyrServices.h"

IKYRApplication* KYRGetApplication();
IKYRClassRegistry* KYRGetClassRegistry();
IKYRMessageRegistry* KYRGetMessageRegistry();
IKYREventService* KYRGetEventService();
IKYRMessageDispatcher* KYRGetMessageDispatcher();
IKYRObservable* ZELGetDebugService();
IKYRTraceSink* KYRGetTraceSink();

IKYRMessageService* KYRGetMessageService();
IKYRCommandService* KYRGetCommandService();
IKYRDocumentService* KYRGetDocumentService();
// Keyed by number 0 of the host-state family.
IKYRHostState* KYRGetHostStateService();

// Starts the framework in this process when the host has not registered it: initialises OLE and loads
// "Kyr.dll" from the host executable's folder. Throws XZEL when OLE cannot be initialised and XHResult
// when the library's class object cannot be obtained or registered; ends the process when the library
// cannot be loaded.
void KYREnsureFramework();

// The context mask of every class-object request of the framework client.
inline constexpr DWORD KYRClassContext = 0x17;
