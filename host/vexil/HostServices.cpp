/*
 * Creates the documents, settings and progress objects, connects them to the application object
 * and, when the framework's message registry is found, registers two services with the framework.
 * Events raised by the documents go through events_ to frameworkEvents_. The three raw pointers
 * each own one reference, which the destructor releases once everything that points to them has
 * been disconnected.
 */
#include "host/vexil/HostServices.h"
#include "framework/interfaces/KyrFamilies.h"
#include "framework/interfaces/KyrMessages.h"
#include "framework/interfaces/KyrServices.h"
#include "host/kyr/KyrHost.h"
#include "host/vexil/Transcript.h"
#include "utility/ComRef.h"

namespace {

template <class Proc> Proc Export(HMODULE module, const char* name) {
    // A null module or a missing export gives a null pointer, so a caller has to test the result
    // before calling it.
    return module ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// The id of number n in a family: family << 16 | n; 0 without a registry.
ULONG FamilyId(IKYRMessageRegistry* registry, const GUID& family, USHORT n) {
    USHORT number = 0;
    if (!registry)
        return 0;
    registry->GetFamily(family, &number);
    // The family number is widened before the shift: family 5 with n 0x10 gives 0x00050010. A
    // family that GetFamily does not fill in counts as 0.
    return ULONG(number) << 16 | n;
}

IKYRMessageRegistry* MessageRegistry(HMODULE framework) {
    IKYRMessageRegistry* registry = nullptr;
    if (framework)
        CoGetClassObject(CLSID_KYRFrameWork, CLSCTX_INPROC_SERVER, nullptr, KYR::IidOf<IKYRMessageRegistry>(),
                         reinterpret_cast<void**>(&registry));
    // The caller owns the returned reference; both callers here hand it to a ComRef.
    return registry;
}

DocumentContext Context(HWND mainWindow, DocumentEvents& events, HMODULE framework,
                        IKYRMessageRegistry* registry) {
    return DocumentContext{HostClock::Instance(),
                           events,
                           mainWindow,
                           Transcript::Line,
                           Export<KyrRegisterEventSourceProc>(framework, "KyrRegisterEventSource"),
                           Export<KyrRevokeEventSourceProc>(framework, "KyrRevokeEventSource"),
                           FamilyId(registry, KYRDocumentStatusGUID, 0)};
}

} // namespace

// The delegation keeps one registry reference alive through the whole construction, where the
// context, the event bridge and the service registration use it.
HostServices::HostServices(Application& application, HWND mainWindow, const std::wstring& profile,
                           HMODULE framework)
    : HostServices(application, mainWindow, profile, framework,
                   ZEL::ComRef<IKYRMessageRegistry>(MessageRegistry(framework))) {}

HostServices::HostServices(Application& application, HWND mainWindow, const std::wstring& profile,
                           HMODULE framework, const ZEL::ComRef<IKYRMessageRegistry>& registry)
    : application_(application),
      documents_(new DocumentManager(Context(mainWindow, events_, framework, registry.Get()))),
      settings_(new RegistrySettings(profile)), progress_(new ProgressService(mainWindow, Transcript::Line)) {
    frameworkEvents_ = std::make_unique<FrameworkEvents>(*documents_, registry.Get());
    events_.Add(*frameworkEvents_);
    if (registry)
        RegisterServices(framework, registry.Get());
    application_.SetDocuments(documents_);
    application_.SetSettings(settings_);
    application_.SetPrinter(Transcript::Line);
}

HostServices::~HostServices() {
    // The order matters: first the framework and the application lose their pointers, then the
    // documents close while frameworkEvents_ still listens, and only then are the references
    // dropped.
    RevokeServices();
    application_.SetDocuments(nullptr);
    application_.SetSettings(nullptr);
    documents_->CloseAll();
    events_.Remove(*frameworkEvents_);
    documents_->Release();
    settings_->Release();
    progress_->Release();
}

IKYRMessage* HostServices::CreateFrameworkMessage(const GUID& family, USHORT n) {
    // GetModuleHandleW only finds a library that is already loaded, so without Kyr.dll the
    // registry is null and so is the message.
    ZEL::ComRef<IKYRMessageRegistry> registry(MessageRegistry(GetModuleHandleW(L"Kyr.dll")));
    IKYRClassRegistry* classes = nullptr;
    CoGetClassObject(CLSID_KYRFrameWork, CLSCTX_INPROC_SERVER, nullptr, KYR::IidOf<IKYRClassRegistry>(),
                     reinterpret_cast<void**>(&classes));
    ZEL::ComRef<IKYRClassRegistry> heldClasses(classes);
    IKYRMessageService* service = nullptr;
    if (classes)
        classes->GetService(KYR::MessageServiceKey, KYR::IidOf<IKYRMessageService>(),
                            reinterpret_cast<void**>(&service));
    ZEL::ComRef<IKYRMessageService> heldService(service);
    IKYRMessage* message = nullptr;
    if (registry && service)
        service->CreateEmptyMessage(FamilyId(registry.Get(), family, n), 0, 0, 0, 0, &message);
    return message;
}

void HostServices::RegisterServices(HMODULE framework, IKYRMessageRegistry* registry) {
    auto registerService = Export<KyrRegisterServiceProc>(framework, "KyrRegisterService");
    if (!registerService)
        return;
    // Set only once the export is known. Otherwise it stays null and RevokeServices finds nothing
    // to call.
    framework_ = framework;
    // Kept so that RevokeServices uses the same keys without asking the registry again.
    serviceKeys_ = {FamilyId(registry, KYRHostStateGUID, 0), FamilyId(registry, KYRHostServiceGUID, 0x10)};
    registerService(serviceKeys_[0], static_cast<IKYRHostState*>(&application_));
    registerService(serviceKeys_[1], static_cast<IKYRProgressService*>(progress_));
}

void HostServices::RevokeServices() {
    auto registerService = Export<KyrRegisterServiceProc>(framework_, "KyrRegisterService");
    if (!registerService)
        return;
    // Registering null under a key withdraws its service.
    for (ULONG key : serviceKeys_)
        registerService(key, nullptr);
}
