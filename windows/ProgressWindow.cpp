/*
 * Finds the host's progress service through the class registry and has it create the window.
 */
#include "windows/ProgressWindow.h"
#include "framework/FrameworkAccess.h"
#include "framework/MessageIds.h"

namespace {
constexpr USHORT ProgressServiceNumber = 0x10;
}

void CreateProgressWindow(IKYRProgressWindow** window, const ZEL::String& title, const ZEL::String& text) {
    if (!window)
        return;
    *window = nullptr;
    IKYRClassRegistry* registry = KYRGetClassRegistry();
    if (!registry)
        return;
    // Starts null because the result of GetService is not looked at; the pointer alone tells
    // whether there is a service.
    IKYRProgressService* service = nullptr;
    registry->GetService(MsgIdClass<&KYRHostServiceGUID, ProgressServiceNumber>::Get(),
                         KYR::IidOf<IKYRProgressService>(), reinterpret_cast<void**>(&service));
    if (!service)
        return;
    service->CreateProgress(1, title.Interface(), text.Interface(), 1, window);
    service->Release();
}
