/*
 * Gives each test a fresh global schedule object inside one host process that is built on first
 * use and then shared. The constructor resets what earlier tests may have changed (profile, clock,
 * options), hooks up the event forwarding and calls Init. A test then adds documents with
 * NewDocument, writes the record with Plan, opens the panel, and drives it with Click and
 * RunSeconds. Time comes from the host's virtual clock, so a schedule of minutes runs without real
 * waiting. The destructor takes everything down in the reverse sense, ending the global object
 * before its documents go.
 */
#include "tests/windows/PanelHost.h"
#include "tests/support/HostClockReading.h"
#include "framework/interfaces/KyrFramework.h"
#include "host/vexil/clock/ClockText.h"
#include "owl/Window.h"
#include "schedule/ClassIds.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/TickRunner.h"
#include "tests/support/ChildProcess.h"
#include "windows/ModuleWindows.h"

namespace {

using namespace VexilHorolan;

ULONGLONG ClockAt(const wchar_t* text) {
    ULONGLONG at = 0;
    ParseClockText(text, at);
    return at;
}

// The host as Vexil.exe brings it up, once for the test program: the framework and the application
// registered with COM, the main window and the host's services on virtual time.
struct HostProcess {
    // Declared before services, which is built from it, so that at exit the services are destroyed
    // first.
    Application application;
    HWND mainWindow = nullptr;
    std::unique_ptr<HostServices> services;
    // The process id keeps two test programs running at the same time out of each other's registry
    // key.
    std::wstring profile = L"panel-test-" + std::to_wstring(GetCurrentProcessId());

    // Each test starts from an empty settings profile, whatever the tests before it stored.
    void ClearProfile() { RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile).c_str()); }

    HostProcess() {
        OleInitialize(nullptr);
        // Time turns virtual before any service is created, so none of them starts on the real
        // clock.
        HostClock::Instance().UseVirtualTime(ClockAt(L"2025-01-06 08:00:00"));
        HMODULE kyr = LoadLibraryW(BinPath(L"Kyr.dll").c_str());
        using GetClassObjectProc = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
        auto getClassObject = reinterpret_cast<GetClassObjectProc>(
            reinterpret_cast<void*>(GetProcAddress(kyr, "DllGetClassObject")));
        IUnknown* framework = nullptr;
        getClassObject(CLSID_KYRFrameWork, IID_IUnknown, reinterpret_cast<void**>(&framework));
        DWORD cookie = 0;
        CoRegisterClassObject(CLSID_KYRFrameWork, framework, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                              &cookie);
        // The application object itself is registered as the class object, so a request to COM for
        // that class reaches this very instance and not a copy.
        CoRegisterClassObject(CLSID_KYRApplication, static_cast<IKYRApplication*>(&application),
                              CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
        mainWindow = CreateWindowExW(0, L"STATIC", L"Vexil", WS_POPUP | WS_VISIBLE, 100, 100, 800, 600,
                                     nullptr, nullptr, nullptr, nullptr);
        application.SetMainWindow(mainWindow);
        services = std::make_unique<HostServices>(application, mainWindow, profile, kyr);
    }
    // Runs at program exit and removes what the last test stored.
    ~HostProcess() { ClearProfile(); }
};

HostProcess& Process() {
    static HostProcess process;
    return process;
}

} // namespace

Application& PanelHost::App() {
    return Process().application;
}

HWND PanelHost::MainWindow() {
    return Process().mainWindow;
}

HostServices& PanelHost::Services() {
    return *Process().services;
}

// Neither the document nor the number is passed on; the global object learns only that a recording
// stopped.
void PanelHost::Events::RecordingStopped(DataDocument&, LONG) {
    host_.global->OnRecordingStopped(0);
}

void PanelHost::Events::Closed(DataDocument& document) {
    host_.global->OnDocumentClosed(0, document.Unknown());
}

// The profile is emptied and the clock set back before the global object exists, so Init cannot
// meet an earlier test's settings or time.
PanelHost::PanelHost() {
    ModuleWindows();
    Process().ClearProfile();
    Services().Clock().Set(ClockAt(L"2025-01-06 08:00:00"));
    previousClock_ = ZEL::SetClockFunction(HostClockReading);
    App().SetPrinter([this](const std::string& line) { printed.push_back(line); });
    App().SetBusy(false);
    App().SetOption(0, 2, true);
    Services().Events().Add(events_);
    global = std::make_unique<VexilHoroGlobal>();
    global->Init(static_cast<IKYRApplication*>(&App()));
}

// Term comes first, while the services and documents still exist. The event forwarding is removed
// before CloseAll, so closing the documents does not call back into a global object that has
// already ended. Pump then handles messages still queued for this thread, before the next test
// starts.
PanelHost::~PanelHost() {
    global->Term();
    Services().Events().Remove(events_);
    Services().Documents().CloseAll();
    global.reset();
    Pump();
    ZEL::SetClockFunction(previousClock_);
}

DataDocument* PanelHost::NewDocument() {
    DataDocument* document = Services().Documents().New();
    documents.push_back(document);
    EXPECT_EQ(global->OnDocumentOpened(0, document->Unknown()), S_OK);
    return document;
}

// Plan(5, 20, {0}) leaves a gap of 20 - 5 = 15 s and a cycle of 20 s; Plan(60, 600, {0, 1, 2})
// leaves 600 - 180 = 420 s and a cycle of 60 s. A negative gap becomes 0. Slots and timing are
// also copied to the global object's working state, so a later change to the record's slots must
// be made in both places. The indexes are not checked against the slots.
ScheduleSettings& PanelHost::Plan(double recordSeconds, double everySeconds, std::vector<int> used) {
    ScheduleSettings& record = global->CurrentRecord();
    record.recordSeconds = recordSeconds;
    record.everySeconds = everySeconds;
    const double gap = everySeconds - static_cast<double>(used.size()) * recordSeconds;
    record.idleGapSeconds = gap > 0 ? gap : 0.0;
    record.cycleSeconds = used.size() == 1 ? everySeconds : recordSeconds;
    for (DocSlot& slot : record.slots)
        slot.used = false;
    for (int index : used)
        record.slots[index].used = true;
    global->DocSlots() = record.slots;
    global->Timing().SetFrom(record);
    return record;
}

VexilHoroMiniwin* PanelHost::OpenPanel() {
    global->UpdateDocumentList(true);
    Pump();
    return Panel();
}

VexilHoroMiniwin* PanelHost::Panel() const {
    return dynamic_cast<VexilHoroMiniwin*>(global->GetPanel());
}

HWND PanelHost::PanelWindow() const {
    VexilHoroMiniwin* panel = Panel();
    return panel ? panel->GetHandle() : nullptr;
}

// GetDlgItem would stop at the first child with the id even if it is hidden; this walk goes on to
// a visible one.
HWND PanelHost::Control(int id) const {
    HWND panel = PanelWindow();
    for (HWND child = panel ? GetWindow(panel, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id && IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

// A failed ASSERT leaves only this function, so the calling test carries on without the click.
void PanelHost::Click(int id) {
    HWND control = Control(id);
    ASSERT_TRUE(control) << "no visible control " << id;
    ASSERT_TRUE(IsWindowEnabled(control)) << "control " << id << " is disabled";
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
    Pump();
}

// KillTimer tells whether the timer existed, but removes it in doing so; hence the new SetTimer.
bool PanelHost::TimerIsSet() const {
    HWND panel = PanelWindow();
    if (!panel || !KillTimer(panel, VexilHoroMiniwin::TimerId))
        return false;
    SetTimer(panel, VexilHoroMiniwin::TimerId, 1000, nullptr);
    return true;
}

// The clock moves before the tick, so the panel sees the second as passed. The timer is looked up
// again each time because a tick may stop it.
void PanelHost::RunSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
        Services().Clock().Run(1.0);
        if (TimerIsSet())
            SendMessageW(PanelWindow(), WM_TIMER, VexilHoroMiniwin::TimerId, 0);
    }
}

void PanelHost::Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring PanelHost::Text(int id) const {
    wchar_t text[256] = {};
    GetDlgItemTextW(PanelWindow(), id, text, 256);
    return text;
}

bool PanelHost::IsVisible(int id) const {
    HWND control = GetDlgItem(PanelWindow(), id);
    return control && IsWindowVisible(control);
}

bool PanelHost::IsEnabled(int id) const {
    HWND control = GetDlgItem(PanelWindow(), id);
    return control && IsWindowEnabled(control);
}
