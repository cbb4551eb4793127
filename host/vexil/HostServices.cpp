#include "host/vexil/HostServices.h"
#include "framework/interfaces/KyrServices.h"
#include "host/kyr/KyrHost.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/com/Held.h"

namespace {

template <class Proc> Proc Export(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

DocumentContext Context(HWND mainWindow, DocumentEvents& events, HMODULE framework) {
    return DocumentContext{HostClock::Instance(),
                           events,
                           mainWindow,
                           Transcript::Line,
                           Export<KyrRegisterEventSourceProc>(framework, "KyrRegisterEventSource"),
                           Export<KyrRevokeEventSourceProc>(framework, "KyrRevokeEventSource")};
}

// The service key of number n in a family: family << 16 | n.
ULONG ServiceKey(IKYRMessageRegistry* registry, const GUID& family, USHORT n) {
    USHORT number = 0;
    registry->GetFamily(family, &number);
    return ULONG(number) << 16 | n;
}

} // namespace

HostServices::HostServices(Application& application, HWND mainWindow, const std::wstring& profile,
                           HMODULE framework)
    : application_(application), documents_(new DocumentManager(Context(mainWindow, events_, framework))),
      settings_(new RegistrySettings(profile)), progress_(new ProgressService(mainWindow, Transcript::Line)) {
    Held<IKYRMessageRegistry> registry;
    if (framework)
        CoGetClassObject(CLSID_KYRFrameWork, CLSCTX_INPROC_SERVER, nullptr, KYR::IidOf<IKYRMessageRegistry>(),
                         reinterpret_cast<void**>(&registry));
    frameworkEvents_ = std::make_unique<FrameworkEvents>(*documents_, registry.get());
    events_.Add(*frameworkEvents_);
    if (registry)
        RegisterServices(framework, registry.get());
    application_.SetDocuments(documents_);
    application_.SetSettings(settings_);
    application_.SetPrinter(Transcript::Line);
}

HostServices::~HostServices() {
    application_.SetDocuments(nullptr);
    application_.SetSettings(nullptr);
    documents_->CloseAll();
    events_.Remove(*frameworkEvents_);
    documents_->Release();
    settings_->Release();
    progress_->Release();
}

void HostServices::RegisterServices(HMODULE framework, IKYRMessageRegistry* registry) {
    auto registerService = Export<KyrRegisterServiceProc>(framework, "KyrRegisterService");
    if (!registerService)
        return;
    registerService(ServiceKey(registry, KYRHostStateGUID, 0), static_cast<IKYRHostState*>(&application_));
    registerService(ServiceKey(registry, KYRHostServiceGUID, 0x10),
                    static_cast<IKYRProgressService*>(progress_));
}
