#include "host/vexil/HostServices.h"
#include "framework/interfaces/KyrFramework.h"
#include "framework/interfaces/KyrServices.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/com/Held.h"

namespace {

// The service key of number n in a family: family << 16 | n.
ULONG ServiceKey(IKYRMessageRegistry* registry, const GUID& family, USHORT n) {
    USHORT number = 0;
    registry->GetFamily(family, &number);
    return ULONG(number) << 16 | n;
}

} // namespace

HostServices::HostServices(Application& application, HWND mainWindow, const std::wstring& profile)
    : application_(application),
      documents_(
          new DocumentManager(DocumentContext{HostClock::Instance(), events_, mainWindow, Transcript::Line})),
      settings_(new RegistrySettings(profile)), progress_(new ProgressService(mainWindow, Transcript::Line)) {
    application_.SetDocuments(documents_);
    application_.SetSettings(settings_);
    application_.SetPrinter(Transcript::Line);
}

HostServices::~HostServices() {
    application_.SetDocuments(nullptr);
    application_.SetSettings(nullptr);
    documents_->CloseAll();
    documents_->Release();
    settings_->Release();
    progress_->Release();
}

void HostServices::RegisterWith(KyrRegisterServiceProc registerService) {
    Held<IKYRMessageRegistry> registry;
    if (!registerService ||
        FAILED(CoGetClassObject(CLSID_KYRFrameWork, CLSCTX_INPROC_SERVER, nullptr,
                                KYR::IidOf<IKYRMessageRegistry>(), reinterpret_cast<void**>(&registry))))
        return;
    registerService(ServiceKey(registry.get(), KYRHostStateGUID, 0),
                    static_cast<IKYRHostState*>(&application_));
    registerService(ServiceKey(registry.get(), KYRHostServiceGUID, 0x10),
                    static_cast<IKYRProgressService*>(progress_));
}
