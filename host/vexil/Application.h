// The host application object, which is also the host-state service: the main window, the document
// manager, the settings store, help, the busy flag, the modal brackets, the options and the start-up
// notice.
#pragma once

#include "framework/interfaces/KyrApplication.h"
#include "utility/ComObject.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

class DocumentManager;
class RegistrySettings;

// The application object lives as long as the host's main routine; counting only keeps COM's bookkeeping
// honest.
class Application
    : public ZEL::ComObject<ZEL::OwnedLifetime<1>, ZEL::InterfacesOf<IKYRApplication, IKYRHostState>,
                            IKYRApplication, IKYRHostState> {
public:
    Application() = default;

    void SetMainWindow(HWND window) { mainWindow_ = window; }
    void SetAllowStartupNotice(bool allow) { allowNotice_ = allow; }
    void SetDocuments(DocumentManager* manager) { documents_ = manager; }
    void SetSettings(RegistrySettings* settings) { settings_ = settings; }
    // Takes the transcript lines of help and of the modal brackets.
    void SetPrinter(std::function<void(const std::string&)> print) { print_ = std::move(print); }
    void SetBusy(bool busy) { busy_ = busy; }
    // Options not set answer true.
    void SetOption(LONG group, LONG option, bool value) { options_[{group, option}] = value; }

    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKYRDocumentManager** manager) override;
    HRESULT STDMETHODCALLTYPE GetSettingsStore(IKYRSettingsStore** store) override;
    HRESULT STDMETHODCALLTYPE ShowHelp(ZEL::IZELString* topic, ZEL::IZELString* file) override;
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL* busy) override;
    HRESULT STDMETHODCALLTYPE GetHostObject(IUnknown** object) override;
    HRESULT STDMETHODCALLTYPE BeginModal(HWND window) override;
    HRESULT STDMETHODCALLTYPE EndModal() override;
    HRESULT STDMETHODCALLTYPE QueryOption(LONG group, LONG option, VARIANT_BOOL* value) override;
    LONG STDMETHODCALLTYPE AllowStartupNotice(LONG reserved) override;
    HRESULT STDMETHODCALLTYPE GetApplicationSettings(IKYRApplicationSettings** settings) override;

    HRESULT STDMETHODCALLTYPE GetBusy(SHORT* busy) override;

private:
    void Print(const std::string& line) const;

    HWND mainWindow_ = nullptr;
    bool allowNotice_ = true;
    DocumentManager* documents_ = nullptr;
    RegistrySettings* settings_ = nullptr;
    std::function<void(const std::string&)> print_;
    bool busy_ = false;
    int modalDepth_ = 0;
    std::map<std::pair<LONG, LONG>, bool> options_;
};
