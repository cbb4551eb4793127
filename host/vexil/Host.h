// The running host: OLE, the framework and application objects, the main window and the extension.
#pragma once

#include "host/vexil/Application.h"
#include "host/vexil/CommandLine.h"
#include "host/vexil/CommandService.h"
#include "host/vexil/TraceSink.h"

#include <windows.h>

#include <string>

class Host {
public:
    explicit Host(const CommandLine& line);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Brings up OLE, the framework and the main window; false (with a message printed) on failure.
    bool Start();
    // Loads Horolan.dll from the host's folder, lets it register and lists what registered.
    bool LoadExtension();

    HWND MainWindow() const { return mainWindow_; }

private:
    void RegisterHostClassObject(const GUID& clsid, IUnknown* object);
    void ListRegisteredClassObjects();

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
};
