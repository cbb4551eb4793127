// The services behind the host application object: the data documents and the events they raise, the
// settings store and the progress service, on the host's clock.
#pragma once

#include "host/kyr/KyrHost.h"
#include "host/vexil/Application.h"
#include "host/vexil/clock/HostClock.h"
#include "host/vexil/documents/DocumentEvents.h"
#include "host/vexil/documents/DocumentManager.h"
#include "host/vexil/progress/ProgressService.h"
#include "host/vexil/settings/RegistrySettings.h"

#include <string>

class HostServices {
public:
    // profile names the settings store's key; mainWindow holds the documents' windows.
    HostServices(Application& application, HWND mainWindow, const std::wstring& profile);
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    // Hands the host-state and progress services to the framework's class registry, under the keys of
    // their families.
    void RegisterWith(KyrRegisterServiceProc registerService);

    Application& App() { return application_; }
    HostClock& Clock() { return HostClock::Instance(); }
    DocumentEventHub& Events() { return events_; }
    DocumentManager& Documents() { return *documents_; }
    RegistrySettings& Settings() { return *settings_; }
    ProgressService& Progress() { return *progress_; }

private:
    Application& application_;
    DocumentEventHub events_;
    DocumentManager* documents_;
    RegistrySettings* settings_;
    ProgressService* progress_;
};
