/*
 * Sets the global schedule object up, ties it to the host and takes it off again. The constructor
 * makes the records, a plain proxy and the runner, so these exist before the host calls Init,
 * which fetches the application and document manager, loads the settings and registers the
 * commands. Term undoes this in an order where each step still finds the host objects it needs.
 * The rest swaps the hardware proxy, which this object owns, and finds a parent window for
 * dialogs.
 */
#include "schedule/VexilHoroGlobal.h"
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"
#include "framework/interfaces/KyrApplication.h"
#include "owl/Window.h"
#include "schedule/ClassIds.h"
#include "schedule/DocumentClass.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/LastUsedSettings.h"
#include "schedule/ModuleResources.h"
#include "schedule/TickRunner.h"

namespace VexilHorolan {

namespace {
constexpr UINT CloneSuffixText = 230;

// Clearing the pointer makes a second release of the same member do nothing.
template <class I> void ReleaseAndClear(I*& pointer) {
    if (pointer)
        pointer->Release();
    pointer = nullptr;
}
} // namespace

VexilHoroGlobal::VexilHoroGlobal()
    : ComExtension(MsgIdClass<&VexilHoroGlobalGUID, 0>::ClassId(), VexilHoroGlobalCLSID, L"Vexil Horolan") {
    // The records must be there before the proxy gets their address, one for each hardware kind,
    // because the kind is used as the index.
    if (hwTypeSettings.empty())
        hwTypeSettings.assign(HwKindCount, HwTypeSettings());
    hwProxy = std::make_unique<HwTypeProxyBase>(this, &hwTypeSettings);
    runner = std::make_unique<TickRunner>(this);
    docSlots.assign(SlotCount, DocSlot());
    cloneSuffix = ModuleText(CloneSuffixText);
}

VexilHoroGlobal::~VexilHoroGlobal() {
    // Commands that Term did not take back belong to a host that may be gone by now: they are forgotten,
    // not released.
    commands.RemoveRange(0, commands.GetCount(), false);
}

HRESULT STDMETHODCALLTYPE VexilHoroGlobal::Init(IUnknown* host) {
    return KYRGuarded(S_OK, [&] {
        // The new reference is fetched before the old one is released, so a repeated call with the
        // same host does not let go of it in between. A null host leaves the application null.
        IKYRApplication* found = nullptr;
        if (host)
            host->QueryInterface(KYR::IidOf<IKYRApplication>(), reinterpret_cast<void**>(&found));
        ReleaseAndClear(application);
        application = found;
        if (application) {
            ReleaseAndClear(documentManager);
            application->GetDocumentManager(&documentManager);
        }
        if (LoadGlobalSettings(*this))
            RegisterCommands();
        return S_OK;
    });
}

// Settings are saved before anything is taken down. Observers must go before ReleaseHostObjects,
// which clears the document manager that leads to them.
HRESULT STDMETHODCALLTYPE VexilHoroGlobal::Term() {
    return KYRGuarded(S_OK, [&] {
        SaveGlobalSettings(*this);
        hwProxy->ClosePanel(0);
        StopAllDocuments();
        StopObserving();
        ReleaseHostObjects();
        RemoveCommands();
        ReleaseCurrentHoroDocument();
        return S_OK;
    });
}

void VexilHoroGlobal::StopObserving() {
    if (!documentManager)
        return;
    // The observer is known by its interface pointer, so the conversion is made once and the same
    // address is used for every removal.
    IObserver* self = this;
    IKYRObservable* observable = nullptr;
    if (SUCCEEDED(documentManager->QueryInterface(KYR::IidOf<IKYRObservable>(),
                                                  reinterpret_cast<void**>(&observable))) &&
        observable) {
        observable->RemoveObserver(self);
        observable->Release();
    }
    IKYREnumDocuments* documents = nullptr;
    if (FAILED(documentManager->EnumDocuments(&documents)) || !documents)
        return;
    IHostDocumentView* document = nullptr;
    ULONG fetched = 0;
    while (documents->Next(1, &document, &fetched) == S_OK && document) {
        IKYRObservable* source = nullptr;
        if (SUCCEEDED(
                document->QueryInterface(KYR::IidOf<IKYRObservable>(), reinterpret_cast<void**>(&source))) &&
            source) {
            source->RemoveObserver(self);
            source->Release();
        }
        // Each document fetched carries a reference. The pointer is cleared so that the loop test
        // cannot see an old one.
        document->Release();
        document = nullptr;
    }
    documents->Release();
}

void VexilHoroGlobal::ReleaseHostObjects() {
    ReleaseAndClear(documentManager);
    ReleaseAndClear(application);
    mainWindowObject.reset();
}

void VexilHoroGlobal::RemoveCommands() {
    // All commands are taken off the host first; only then does the array drop its entries, with
    // true for releasing them.
    for (unsigned long i = 0; i < commands.GetCount(); ++i) {
        if (IKYRCommand* command = commands.GetAt(i))
            command->Remove();
    }
    commands.RemoveRange(0, commands.GetCount(), true);
}

void VexilHoroGlobal::ReplaceProxy(HwTypeProxyBase* proxy) {
    // Resetting to the proxy already held would delete it and keep a dangling pointer. Otherwise
    // the old proxy is deleted here, and references taken from Proxy end with it.
    if (proxy != hwProxy.get())
        hwProxy.reset(proxy);
}

void VexilHoroGlobal::SetHwTypeNone(HwTypeRecords& records) {
    ReplaceProxy(new HwTypeProxyBase(this, &records));
}

OWL::TWindow* VexilHoroGlobal::GetMainWindowObject() {
    HWND handle = nullptr;
    if (application)
        application->GetMainWindow(&handle);
    if (!handle)
        return nullptr;
    // A window object that already exists for the handle is preferred. Otherwise one is made and
    // kept until the host's main window has another handle; the caller must not delete it.
    if (OWL::TWindow* window = OWL::TWindow::GetWindowPtr(handle))
        return window;
    if (!mainWindowObject || mainWindowObject->GetHandle() != handle)
        mainWindowObject = std::make_unique<OWL::TWindow>(handle, nullptr);
    return mainWindowObject.get();
}

PanelWindow* VexilHoroGlobal::GetPanel() const {
    return hwProxy->Panel();
}

} // namespace VexilHorolan
