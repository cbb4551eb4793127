#include "tests/schedule/HostedSchedule.h"
#include "tests/support/HostClockReading.h"
#include "host/boxes/Utf8.h"
#include "host/vexil/WindowClass.h"
#include "host/vexil/clock/ClockText.h"
#include "schedule/ClassIds.h"
#include "schedule/TickRunner.h"

namespace {

using namespace VexilHorolan;

const wchar_t MainWindowClass[] = L"HostedScheduleMain";

} // namespace

HRESULT STDMETHODCALLTYPE MirrorDocument::AddComment(IHostDataDocument* document, ZEL::String text,
                                                     VARIANT_BOOL) {
    // Each document has its own mirror, so a comment meant for another document is dropped here
    // with S_OK and is not logged twice.
    if (document == own_)
        comments_.push_back(title_ + ": " + Utf8(text.c_str()));
    return S_OK;
}

void HostedSchedule::Events::RecordingStopped(DataDocument&, LONG) {
    host_.global->OnRecordingStopped(0);
}

void HostedSchedule::Events::SamplingStatus(DataDocument&, HRESULT status) {
    if (host_.global->IsRunning() && (status == HRESULT(0x800B0004) || status == HRESULT(0x800B0007)))
        host_.global->Runner().samplingFailed = true;
}

void HostedSchedule::Events::Closed(DataDocument& document) {
    host_.global->OnDocumentClosed(0, document.Unknown());
}

HostedSchedule::HostedSchedule() {
    ULONGLONG start = 0;
    ParseClockText(L"2025-01-06 08:00:00", start);
    clock.UseVirtualTime(start);
    previousClock_ = ZEL::SetClockFunction(HostClockReading);
    hub.Add(events_);
    // The documents' frames are children of a main window, as in Vexil: bringing a document to the front
    // moves the focus between child frames instead of activating top-level windows. It is never shown.
    RegisterHostWindowClass(MainWindowClass, DefWindowProcW, COLOR_APPWORKSPACE);
    mainWindow_ =
        CreateWindowExW(0, MainWindowClass, L"Vexil", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 900,
                        600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    manager = new DocumentManager(DocumentContext{
        clock, hub, mainWindow_, [this](const std::string& line) { transcript.push_back(line); }});
    application.manager = manager;
    windows.logPanels = false;
    global = std::make_unique<VexilHoroGlobal>();
    global->Init(&application);
}

// Term runs while the host objects still exist. The listener leaves the hub before CloseAll, so
// the closings no longer reach global. The test's own holds on the documents go after the manager,
// and the main window, parent of their frames, goes last.
HostedSchedule::~HostedSchedule() {
    global->Term();
    hub.Remove(events_);
    manager->CloseAll();
    global.reset();
    manager->Release();
    for (DataDocument* document : documents)
        document->DropIdentity();
    ZEL::SetClockFunction(previousClock_);
    DestroyWindow(mainWindow_);
}

DataDocument* HostedSchedule::NewDocument() {
    DataDocument* document = manager->New();
    // Held by the test too, so that a closed document can still be asked.
    document->HoldIdentity();
    mirrors.emplace_back(document->Data(), Utf8(document->Title()), comments);
    // The document is given the mirror's address, so mirrors must be a container that does not
    // move its elements when it grows.
    document->SetExtension(MsgIdClass<&DocumentCLSID, 0>::Get(), &mirrors.back());
    documents.push_back(document);
    global->OnDocumentOpened(0, document->Unknown());
    return document;
}

SimulatedPod* HostedSchedule::AttachPod(DataDocument* document) {
    SimulatedPod* pod = document->Unit().AttachPod(0);
    // Bits 0 and 1 are clear: transmitter on and remote high.
    const BYTE on = 0xFC;
    pod->Write(SimulatedPod::ControlRegister, 1, &on);
    return pod;
}

void HostedSchedule::UsePod() {
    global->SetHwKind(HwPod);
    global->SetHwTypeJNPod(global->Records());
}

bool HostedSchedule::AnySampling() const {
    for (DataDocument* document : documents) {
        // Closed documents stay in the list, so they are passed over before their sampling state
        // is asked.
        if (document->IsOpen() && document->Sampling().Active())
            return true;
    }
    return false;
}

ScheduleSettings& HostedSchedule::Plan(double recordSeconds, double everySeconds, std::vector<int> used) {
    ScheduleSettings& record = global->CurrentRecord();
    record.recordSeconds = recordSeconds;
    record.everySeconds = everySeconds;
    // With 5 seconds every 60, two documents leave a gap of 50 and a cycle of 5; a single one
    // leaves 55 and a cycle of 60. Three documents at 30 seconds give -30, which becomes 0.
    const double gap = everySeconds - static_cast<double>(used.size()) * recordSeconds;
    record.idleGapSeconds = gap > 0 ? gap : 0.0;
    record.cycleSeconds = used.size() == 1 ? everySeconds : recordSeconds;
    for (DocSlot& slot : record.slots)
        slot.used = false;
    for (int index : used)
        record.slots[index].used = true;
    global->DocSlots() = record.slots;
    return record;
}

HRESULT HostedSchedule::StartFromPanel() {
    global->UpdateDocumentList(true);
    global->SetWindowStart(ZEL::Time::Now());
    global->Start(0);
    return global->IsRunning() ? S_OK : E_FAIL;
}

FakePanel* HostedSchedule::Panel() const {
    return static_cast<FakePanel*>(global->GetPanel());
}

void HostedSchedule::RunSecond() {
    clock.Advance(1.0);
    FakePanel* panel = Panel();
    if (global->IsRunning() && panel && panel->timerRunning) {
        global->Runner().Tick();
        ++ticks;
    }
}

void HostedSchedule::RunSeconds(int seconds) {
    clock.Stir();
    for (int i = 0; i < seconds; ++i)
        RunSecond();
}

void HostedSchedule::RunUntil(const wchar_t* time) {
    ULONGLONG until = 0;
    ParseClockText(time, until);
    clock.Stir();
    // The half second of margin keeps a clock that is slightly off a whole second from running one
    // step too far: for 08:00:10 the loop stops at 08:00:09.6 already.
    while (clock.Now() + HostClock::UnitsPerSecond / 2 < until)
        RunSecond();
}

void HostedSchedule::SetClock(const wchar_t* time) {
    ULONGLONG at = 0;
    ParseClockText(time, at);
    clock.Set(at);
}

std::vector<std::string> HostedSchedule::Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : transcript) {
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    }
    return lines;
}
