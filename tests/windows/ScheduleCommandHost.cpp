/*
 * Runs test code inside the settings dialog's modal loop. RunDialog stores a body and starts a
 * thread timer before the blocking call; the loop dispatches the timer, whose callback runs the
 * body on the dialog's own thread. The body finds controls by id and clicks them with sent
 * messages, so a click has finished when it returns. Presses of Stop come from a window-procedure
 * hook instead. Timer and hook callbacks take no user pointer, so their state sits in file-level
 * variables, which hold one pending body and one stop request at a time.
 */
#include "tests/windows/ScheduleCommandHost.h"
#include "framework/FrameworkAccess.h"
#include "schedule/DocumentClass.h"

#include <commctrl.h>

#include <fstream>
#include <sstream>
#include <utility>

namespace {

using namespace VexilHorolan;

std::function<void()> pendingBody;
int stopPercent = -1;
HostServices* stopServices = nullptr;

BOOL CALLBACK FindSettingsDialog(HWND window, LPARAM found) {
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (IsWindowVisible(window) && std::wstring(title) == L"Horolan Settings") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindChildWithId(HWND window, LPARAM found) {
    auto* search = reinterpret_cast<std::pair<int, HWND>*>(found);
    if (GetDlgCtrlID(window) == search->first && IsWindowVisible(window)) {
        search->second = window;
        return FALSE;
    }
    return TRUE;
}

// The body runs once: its timer goes before it starts, so that the loops it opens do not run it again.
void CALLBACK RunBody(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    // Taken out of the shared variable before it runs, so that storing another body meanwhile
    // cannot destroy the running one.
    std::function<void()> body = std::move(pendingBody);
    pendingBody = nullptr;
    if (body)
        body();
    if (HWND dialog = ScheduleCommandHost::Dialog())
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
}

// Watches the progress bars of this thread; the host's progress window sets its bar before it looks for
// a press of Stop.
LRESULT CALLBACK WatchProgress(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    wchar_t name[32] = {};
    // The class name is checked because PBM_SETPOS lies in the WM_USER range, where other controls
    // use the same number for other messages. Positions need not hit the value exactly: with 37
    // wanted, 25 passes and 50 presses.
    if (code == HC_ACTION && call->message == PBM_SETPOS && stopPercent >= 0 &&
        static_cast<int>(call->wParam) >= stopPercent && stopServices &&
        GetClassNameW(call->hwnd, name, 32) && _wcsicmp(name, PROGRESS_CLASSW) == 0) {
        // Cleared before the press, since messages sent during the press come through this hook
        // again.
        stopPercent = -1;
        stopServices->Progress().PressStop();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

ScheduleCommandHost::ScheduleCommandHost() {
    // The extension documents answer whether their data files were ever saved.
    static const bool registered = [] {
        if (IKYRClassRegistry* registry = KYRGetClassRegistry())
            registry->RegisterClassObject(new DocumentClass);
        return true;
    }();
    (void)registered;
}

ScheduleCommandHost::~ScheduleCommandHost() {
    if (progressHook_)
        UnhookWindowsHookEx(progressHook_);
    // A percentage that was never reached would otherwise press Stop in a later test.
    stopPercent = -1;
    stopServices = nullptr;
}

DataDocument* ScheduleCommandHost::SavedDocument(const std::wstring& name, bool records,
                                                 const std::wstring& folder) {
    DataDocument* document = Services().Documents().New();
    if (records)
        document->Content().records.push_back(DataRecord{0, 10.0, 0.1, 100});
    std::wstring error;
    const std::wstring path = (folder.empty() ? files.Path() : folder) + L"\\" + name;
    EXPECT_TRUE(document->Save(path, false, error)) << Utf8(error);
    documents.push_back(document);
    EXPECT_EQ(global->OnDocumentOpened(0, document->Unknown()), S_OK);
    return document;
}

void ScheduleCommandHost::Select(std::initializer_list<int> slots) {
    ScheduleSettings& record = global->CurrentRecord();
    for (DocSlot& slot : record.slots)
        slot.used = false;
    for (int index : slots)
        record.slots[index].used = true;
    // The global slots and each hardware record get the same selection, so they agree whichever
    // record is read. Documents must be opened first, because whole slots are copied.
    global->DocSlots() = record.slots;
    for (HwTypeSettings& each : global->Records())
        each.settings.slots = record.slots;
}

void ScheduleCommandHost::RunDialog(std::function<void()> body) {
    pendingBody = std::move(body);
    SetTimer(nullptr, 0, 10, RunBody);
    global->RunSettingsDialog();
    Pump();
}

HWND ScheduleCommandHost::Dialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindSettingsDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND ScheduleCommandHost::Item(int id) {
    HWND dialog = Dialog();
    if (!dialog)
        return nullptr;
    // A direct child is returned even when hidden; only the search through nested subpanes skips
    // invisible controls.
    if (HWND own = GetDlgItem(dialog, id))
        return own;
    std::pair<int, HWND> search{id, nullptr};
    EnumChildWindows(dialog, FindChildWithId, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

void ScheduleCommandHost::Click(int id) {
    HWND item = Item(id);
    // A failed check leaves only this function; the test's body goes on after the click.
    ASSERT_TRUE(item) << "no control " << id;
    ASSERT_TRUE(IsWindowEnabled(item)) << "control " << id << " is disabled";
    SendMessageW(item, BM_CLICK, 0, 0);
}

void ScheduleCommandHost::StopProgressAt(int percent) {
    stopPercent = percent;
    stopServices = &Services();
    if (!progressHook_)
        progressHook_ = SetWindowsHookExW(WH_CALLWNDPROC, WatchProgress, nullptr, GetCurrentThreadId());
}

// Binary mode keeps line ends as stored. A file that cannot be opened gives an empty string.
std::string ScheduleCommandHost::Read(const std::wstring& path) const {
    std::ifstream file(path.c_str(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool ScheduleCommandHost::Exists(const std::wstring& path) const {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
