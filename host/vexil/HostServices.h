// The services behind the host application object: the data documents and the events they raise, the
// settings store and the progress service, on the host's clock.
#pragma once

#include "framework/interfaces/KyrMessages.h"
#include "host/vexil/Application.h"
#include "host/vexil/clock/HostClock.h"
#include "utility/ComRef.h"
#include "host/vexil/documents/DocumentEvents.h"
#include "host/vexil/documents/DocumentManager.h"
#include "host/vexil/documents/FrameworkEvents.h"
#include "host/vexil/progress/ProgressService.h"
#include "host/vexil/settings/RegistrySettings.h"

#include <memory>
#include <string>
#include <vector>

class HostServices {
public:
    // profile names the settings store's key; mainWindow holds the documents' windows. With the
    // framework library loaded and its framework registered, the documents' events reach the framework's
    // observers, the documents and the manager are known to its event service, every document keeps
    // itself as its status extension, and the class registry hands out the host-state and progress
    // services under the keys of their families.
    HostServices(Application& application, HWND mainWindow, const std::wstring& profile, HMODULE framework);
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    Application& App() { return application_; }
    HostClock& Clock() { return HostClock::Instance(); }
    DocumentEventHub& Events() { return events_; }
    DocumentManager& Documents() { return *documents_; }
    RegistrySettings& Settings() { return *settings_; }
    ProgressService& Progress() { return *progress_; }

    // A framework message of number n in a family, made by the framework's message service; null when
    // the framework is not there.
    static IKYRMessage* CreateFrameworkMessage(const GUID& family, USHORT n);

private:
    HostServices(Application& application, HWND mainWindow, const std::wstring& profile, HMODULE framework,
                 const ZEL::ComRef<IKYRMessageRegistry>& registry);
    void RegisterServices(HMODULE framework, IKYRMessageRegistry* registry);
    // Takes the services off the framework again, so that nothing asks a host that has gone.
    void RevokeServices();

    Application& application_;
    DocumentEventHub events_;
    DocumentManager* documents_;
    std::unique_ptr<FrameworkEvents> frameworkEvents_;
    RegistrySettings* settings_;
    ProgressService* progress_;
    HMODULE framework_ = nullptr;
    std::vector<ULONG> serviceKeys_;
};
