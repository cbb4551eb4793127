/*
 * Brings the process up in two stages and takes it down again in the destructor. Start initialises
 * OLE, loads Kyr.dll, publishes three class objects and then creates the window, the services and
 * the command service. LoadExtension needs all of these, because it hands the services' documents
 * to the singletons, so it may run only after Start returned true. The destructor copes with a
 * start that stopped halfway by testing what exists, and it releases objects before the library
 * whose code they use.
 */
#include "host/vexil/Host.h"
#include "framework/interfaces/KyrClassObject.h"
#include "framework/interfaces/KyrFramework.h"
#include "framework/interfaces/KyrModuleRegistrar.h"
#include "host/kyr/KyrHost.h"
#include "host/vexil/ClassObjects.h"
#include "host/vexil/ExtensionDocuments.h"
#include "host/vexil/Folder.h"
#include "host/vexil/MainWindow.h"
#include "host/vexil/Registrar.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/clock/ClockImports.h"
#include "utility/ComRef.h"

namespace {

std::string GuidText(const GUID& guid) {
    // A GUID in braces takes 38 characters and a null, so 40 is enough.
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return Utf8(text);
}

std::string HexText(HRESULT hr) {
    char text[16];
    snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

} // namespace

Host::Host(const CommandLine& line) : line_(line), traceSink_(line.trace) {
    application_.SetAllowStartupNotice(!line.declineNotice);
}

Host::~Host() {
    // The singletons, the documents, the extension's objects on them and its class objects point into the
    // extension: they go before it does.
    singletons_.TermAll();
    // services_ is still null when Start failed before creating it.
    if (services_)
        services_->Documents().CloseAll();
    CommandService::Uninstall(commands_, kyr_);
    if (kyr_) {
        if (auto release = reinterpret_cast<KyrReleaseClassObjectsProc>(
                reinterpret_cast<void*>(GetProcAddress(kyr_, "KyrReleaseClassObjects"))))
            release();
    }
    // Reset here and not left to member destruction: the destructor of HostServices still calls an
    // export of kyr_, which is freed further down.
    services_.reset();
    if (extension_)
        FreeLibrary(extension_);
    delete commands_;
    for (int i = cookieCount_; i-- > 0;)
        CoRevokeClassObject(cookies_[i]);
    // The window may be gone already, since choosing Exit destroys it while the handle stays in
    // mainWindow_.
    if (mainWindow_ && IsWindow(mainWindow_))
        DestroyWindow(mainWindow_);
    if (kyr_)
        FreeLibrary(kyr_);
    // OleUninitialize has to balance a successful OleInitialize, hence the flag.
    if (oleInitialized_)
        OleUninitialize();
}

void Host::RegisterHostClassObject(const GUID& clsid, IUnknown* object) {
    DWORD cookie = 0;
    HRESULT hr = CoRegisterClassObject(clsid, object, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    // cookies_ has three slots, one for each call in Start; a further class object needs a larger
    // array. A failed registration takes no slot and does not stop the start.
    if (SUCCEEDED(hr))
        cookies_[cookieCount_++] = cookie;
    else
        Transcript::Line("error: class object " + GuidText(clsid) + " not registered: " + HexText(hr));
}

bool Host::Start() {
    HRESULT hr = OleInitialize(nullptr);
    // S_FALSE, meaning OLE was already initialised on this thread, passes as success and also
    // needs its OleUninitialize.
    if (FAILED(hr)) {
        Transcript::Line("error: OLE could not be initialised: " + HexText(hr));
        return false;
    }
    oleInitialized_ = true;

    std::wstring kyrPath = BesideExecutable(L"Kyr.dll");
    kyr_ = LoadLibraryW(kyrPath.c_str());
    using GetClassObjectProc = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    // The class object is fetched straight from the loaded module, so Kyr.dll needs no entry in
    // the system registry.
    auto getClassObject = kyr_ ? reinterpret_cast<GetClassObjectProc>(
                                     reinterpret_cast<void*>(GetProcAddress(kyr_, "DllGetClassObject")))
                               : nullptr;
    IUnknown* framework = nullptr;
    if (!getClassObject ||
        FAILED(getClassObject(CLSID_KYRFrameWork, IID_IUnknown, reinterpret_cast<void**>(&framework)))) {
        Transcript::Line("error: the framework library " + Utf8(kyrPath) + " could not be loaded");
        return false;
    }
    // From here on CoGetClassObject finds the framework in this process. HostServices and
    // LoadExtension look it up that way, so this has to come before both.
    RegisterHostClassObject(CLSID_KYRFrameWork, framework);
    // COM holds its own reference to a registered class object until it is revoked.
    framework->Release();
    RegisterHostClassObject(CLSID_KYRApplication, static_cast<IKYRApplication*>(&application_));
    RegisterHostClassObject(CLSID_KYRTraceSink, &traceSink_);

    mainWindow_ = MainWindow::Create(GetModuleHandleW(nullptr));
    application_.SetMainWindow(mainWindow_);
    ShowWindow(mainWindow_, SW_SHOWNORMAL);
    services_ = std::make_unique<HostServices>(application_, mainWindow_, line_.profile, kyr_);
    commands_ = CommandService::Install(kyr_, mainWindow_);
    return true;
}

bool Host::LoadExtension() {
    std::wstring path = BesideExecutable(L"Horolan.dll");
    extension_ = LoadLibraryW(path.c_str());
    // Done before DllRegisterClassObjects is looked up and called, so that registration already
    // runs on the host's clock.
    if (extension_ && line_.virtualClock)
        ServeHostClockTo(extension_);
    auto registerClassObjects =
        extension_ ? reinterpret_cast<DllRegisterClassObjectsProc>(
                         reinterpret_cast<void*>(GetProcAddress(extension_, "DllRegisterClassObjects")))
                   : nullptr;
    if (!registerClassObjects) {
        Transcript::Line("error: the extension " + Utf8(path) + " could not be loaded");
        return false;
    }
    Registrar registrar(!line_.declineRegistration);
    LONG result = registerClassObjects(&registrar);
    // The result is only written to the transcript; listing and initialisation follow whatever its
    // value.
    Transcript::Line("register: " + std::to_string(result));
    ZEL::ComRef<IKYRClassRegistry> registry;
    if (SUCCEEDED(CoGetClassObject(CLSID_KYRFrameWork, CLSCTX_INPROC_SERVER, nullptr,
                                   KYR::IidOf<IKYRClassRegistry>(), reinterpret_cast<void**>(registry.Out())))) {
        ListRegisteredClassObjects(registry.Get());
        singletons_.InitAll(registry.Get(), static_cast<IKYRApplication*>(&application_),
                            &services_->Documents());
    }
    InitializeDocumentClasses();
    return true;
}

void Host::ListRegisteredClassObjects(IKYRClassRegistry* registry) {
    ForEachClassObject(registry, [](IKYRClassObject* object) {
        BSTR name = nullptr;
        GUID clsid{};
        object->GetName(&name);
        object->GetClassID(&clsid);
        Transcript::Line("registered: " + Utf8(name ? name : L"") + " " + GuidText(clsid));
        SysFreeString(name);
    });
}

void Host::OpenFiles() {
    for (const std::wstring& file : line_.files) {
        bool claimed = false;
        std::wstring error;
        // A failed Open prints its error only if the file was not claimed. Both variables start
        // afresh for each file, so one file's outcome does not colour the next.
        if (!services_->Documents().Open(file, claimed, error) && !claimed)
            Transcript::Line("error: " + Utf8(error));
    }
}
