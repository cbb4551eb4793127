// Host objects of the test's own that record what the module does with them: the application with its
// settings store and document manager, open documents and commands.
#pragma once

#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrApplication.h"
#include "framework/interfaces/KyrCommands.h"
#include "framework/interfaces/KyrDocuments.h"
#include "framework/interfaces/KyrEvents.h"
#include "framework/interfaces/KyrSettings.h"

#include <map>
#include <string>
#include <vector>

// Counts references; the test owns the object, so nothing is deleted at 0.
template <class... I> class Counted : public I... {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    // Compares the iid with each listed interface through a fold over the pack. The cast inside it
    // matters, because every base has its own address within the object and the caller must get
    // the one that fits the iid. The zeros only give both branches of the conditional the same
    // type.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        // IUnknown is reached through the first listed interface, since a direct cast is ambiguous
        // with several bases. Using the same base each time also gives one IUnknown address per
        // object, which COM identity comparisons rely on.
        if (iid == IID_IUnknown)
            *object = static_cast<IUnknown*>(static_cast<First*>(this));
        ((iid == KYR::IidOf<I>() ? (*object = static_cast<I*>(this), 0) : 0), ...);
        if (!*object)
            return E_NOINTERFACE;
        // Only an interface that was found costs a reference; after E_NOINTERFACE the count is
        // unchanged and the result is null.
        AddRef();
        return S_OK;
    }
    // Public so that a test can read it. It starts at 0, so 0 at the end means that the code under
    // test gave back as many references as it took.
    LONG refs = 0;

private:
    // Picks the first type of a pack: for Counted<IHostDocumentView, IKYRObservable> it is
    // IHostDocumentView. An empty pack does not compile.
    template <class F, class...> struct Head { using Type = F; };
    using First = typename Head<I...>::Type;
};

class FakeCommand : public Counted<IKYRCommand> {
public:
    HRESULT STDMETHODCALLTYPE GetId(ULONG* value) override {
        *value = id;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFlags(ULONG* value) override {
        *value = flags;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ChangeFlags(ULONG set, ULONG clear) override {
        // The set bits go in before the clear bits come out, so a bit named in both ends up
        // cleared: flags 1 with set 6 and clear 2 give 5.
        flags = (flags | set) & ~clear;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Remove() override {
        ++removals;
        return S_OK;
    }
    ULONG id = 0;
    ULONG flags = 0;
    // A count rather than a flag, so that a test can tell a second removal from a single one.
    int removals = 0;
};

// Values under full names ("zel\Horolan\record"); EnumValues gives the short names under a key.
class FakeSettingsStore : public Counted<IKYRSettingsStore> {
public:
    HRESULT STDMETHODCALLTYPE SetValue(ZEL::IZELString* name, ZEL::IZELString* value) override;
    HRESULT STDMETHODCALLTYPE EnumValues(ZEL::IZELString* key, IKYRSettingsEnum** values) override;

    // The map sorts by name, so EnumValues walks the names in that order and not in the order of
    // writing.
    std::map<std::wstring, std::wstring> values;
    // The order in which SetValue met the names.
    std::vector<std::wstring> written;
};

class FakeDocument : public Counted<IHostDocumentView, IKYRObservable> {
public:
    // S_FALSE with a null result stands for a document that has no extension.
    HRESULT STDMETHODCALLTYPE GetExtension(ULONG, LONG, IUnknown** extension) override {
        *extension = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE GetFrameSite(IUnknown** site) override {
        *site = nullptr;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Fire(ULONG, const void*) override { return S_OK; }
    // Keeps the bare pointer without taking a reference, so the observer must stay alive for as
    // long as a test calls it through the list.
    HRESULT STDMETHODCALLTYPE AttachObserver(IObserver* observer) override {
        observers.push_back(observer);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) override;
    // Accepted but not recorded; the list above shows only what came through AttachObserver.
    HRESULT STDMETHODCALLTYPE AddObserver(IObserver*, ULONG, LONG) override { return S_OK; }

    std::vector<IObserver*> observers;
};

class FakeDocumentManager : public Counted<IKYRDocumentManager, IKYRObservable> {
public:
    HRESULT STDMETHODCALLTYPE EnumDocuments(IKYREnumDocuments** documents) override;
    HRESULT STDMETHODCALLTYPE OpenDocument(LPCWSTR, LONG, LONG, IUnknown** document) override {
        *document = nullptr;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE NewDocument(LONG, IUnknown** document) override {
        *document = nullptr;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE CloseDocument(IUnknown*, LONG) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetDocumentCount(LONG* count) override {
        *count = static_cast<LONG>(documents.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Fire(ULONG, const void*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AttachObserver(IObserver*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) override {
        // Only removals are kept for the manager. They are listed in order, whether or not the
        // observer was ever attached.
        removedObservers.push_back(observer);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddObserver(IObserver*, ULONG, LONG) override { return S_OK; }

    // Filled by the test, which keeps the documents alive; the count and the enumeration both read
    // it.
    std::vector<FakeDocument*> documents;
    std::vector<IObserver*> removedObservers;
};

class FakeApplication : public Counted<IKYRApplication> {
public:
    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override {
        *window = mainWindow;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKYRDocumentManager** manager) override;
    HRESULT STDMETHODCALLTYPE GetSettingsStore(IKYRSettingsStore** store) override;
    HRESULT STDMETHODCALLTYPE ShowHelp(ZEL::IZELString*, ZEL::IZELString*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL* busy) override {
        *busy = VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetHostObject(IUnknown** object) override {
        *object = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE BeginModal(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndModal() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE QueryOption(LONG, LONG, VARIANT_BOOL* value) override {
        *value = VARIANT_TRUE;
        return S_OK;
    }
    LONG STDMETHODCALLTYPE AllowStartupNotice(LONG) override { return 0; }
    HRESULT STDMETHODCALLTYPE GetApplicationSettings(IKYRApplicationSettings** settings) override {
        *settings = nullptr;
        return E_NOTIMPL;
    }

    HWND mainWindow = nullptr;
    // While this or store is null, its getter answers null with E_FAIL, which lets a test play a
    // host without that service. Neither pointer is owned.
    IKYRDocumentManager* manager = nullptr;
    FakeSettingsStore* store = nullptr;
};

// A host object that answers none of the host's interfaces.
class BareUnknown : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The constant answer means that nothing is counted, so the object can live on a test's stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};
