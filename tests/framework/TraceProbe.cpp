// A child program with the host's trace sink registered: it traces two texts through the framework
// client. Its argument says whether the sink prints them ("print") or not ("quiet").
#include "framework/DebugTrace.h"
#include "host/vexil/TraceSink.h"

#include <string>

int wmain(int argc, wchar_t** argv) {
    OleInitialize(nullptr);
    TraceSink sink(argc > 1 && std::wstring(argv[1]) == L"print");
    DWORD cookie = 0;
    CoRegisterClassObject(CLSID_KYRTraceSink, &sink, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    ZELDebugTrace(L"first line");
    ZELDebugTrace(L"zweite Zeile \u00E4");
    CoRevokeClassObject(cookie);
    OleUninitialize();
    return 0;
}
