// The running host: OLE, the framework and application objects, the main window and the extension.
#pragma once

#include "host/vexil/Application.h"
#include "host/vexil/CommandLine.h"
#include "host/vexil/CommandService.h"
#include "host/vexil/HostServices.h"
#include "host/vexil/Singletons.h"
#include "host/vexil/TraceSink.h"

#include <windows.h>

#include <memory>
#include <string>

class Host {
public:
    explicit Host(const CommandLine& line);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Brings up OLE, the framework and the main window; false (with a message printed) on failure.
    bool Start();
    // Loads Horolan.dll from the host's folder (serving it the host's clock in virtual time), lets it
    // register, lists what registered and initialises its global singletons.
    bool LoadExtension();
    // Opens the files of the command line.
    void OpenFiles();

    HWND MainWindow() const { return mainWindow_; }
    // The loaded extension module; null before LoadExtension.
    HMODULE Extension() const { return extension_; }
    HostServices& Services() { return *services_; }

private:
    void RegisterHostClassObject(const GUID& clsid, IUnknown* object);
    void ListRegisteredClassObjects(IKYRClassRegistry* registry);

    const CommandLine& line_;
    bool oleInitialized_ = false;
    HMODULE kyr_ = nullptr;
    HMODULE extension_ = nullptr;
    DWORD cookies_[3] = {};
    int cookieCount_ = 0;
    Application application_;
    TraceSink traceSink_;
    HWND mainWindow_ = nullptr;
    CommandService* commands_ = nullptr;
    std::unique_ptr<HostServices> services_;
    Singletons singletons_;
};
