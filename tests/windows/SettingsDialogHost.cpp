/*
 * Opens the real settings dialog inside a test and works it the way a user would. RunDialog queues
 * the test's steps and then blocks in the modal dialog, whose message loop runs them; two added
 * steps close what is still open. The other methods look the dialog up among the thread's visible
 * windows on each call and act on its controls through messages, so they belong inside those
 * steps. The constructor sets up the windows, the default settings and the document class, and the
 * destructor puts the module's own windows back.
 */
#include "tests/windows/SettingsDialogHost.h"
#include "controls/ErrorProvider.h"
#include "framework/FrameworkAccess.h"
#include "schedule/DocumentClass.h"
#include "tests/controls/ModalSteps.h"
#include "windows/ModuleWindows.h"

namespace {

using namespace VexilHorolan;

// The warning is recognised by this exact text in one of its child windows, so it has to match
// what the dialog shows.
constexpr wchar_t WarningLine[] = L"One or more settings are invalid and need correcting.";

// Carries the test into the enumeration callback and the matching window back out.
struct Found {
    HWND window = nullptr;
    bool (*test)(HWND);
};

// Returning FALSE ends the enumeration, so the first visible match is the one kept.
BOOL CALLBACK FindInThread(HWND window, LPARAM parameter) {
    auto* found = reinterpret_cast<Found*>(parameter);
    if (IsWindowVisible(window) && found->test(window)) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

// Enumeration is finished when EnumThreadWindows returns, so the callback can work on a local. The
// result is null when no window matches.
HWND FindThreadWindow(bool (*test)(HWND)) {
    Found found{nullptr, test};
    EnumThreadWindows(GetCurrentThreadId(), FindInThread, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

std::wstring TextOf(HWND window) {
    // Texts longer than 511 characters are cut to fit.
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

bool IsSettingsDialog(HWND window) {
    return TextOf(window) == L"Horolan Settings";
}

bool IsWarning(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (TextOf(child) == WarningLine)
            return true;
    }
    return false;
}

// The module's windows without the hardware subpanes: the dialog on its own.
class WithoutSubpanes final : public ScheduleWindows {
public:
    // Panels, the dialog itself and the closing of documents are passed on to the module; only the
    // three subpane calls are answered here.
    PanelWindow* NewStandardPanel(HWND parent, VexilHoroGlobal& global, int resource,
                                  KYRId messageId) override {
        return ModuleWindows().NewStandardPanel(parent, global, resource, messageId);
    }
    PanelWindow* NewPodPanel(HWND parent, VexilHoroGlobal& global, int resource, KYRId messageId) override {
        return ModuleWindows().NewPodPanel(parent, global, resource, messageId);
    }
    SubpaneWindow* NewNoneSubpane(HWND, int, VexilHoroGlobal&, IHoroGlobalSettings*,
                                  HwTypeRecords*) override {
        return nullptr;
    }
    SubpaneWindow* NewPodSubpane(HWND, int, VexilHoroGlobal&, IHoroGlobalSettings*, HwTypeRecords*) override {
        return nullptr;
    }
    SubpaneWindow* NewStimSubpane(HWND, int, VexilHoroGlobal&, IHoroGlobalSettings*,
                                  HwTypeRecords*) override {
        return nullptr;
    }
    int RunSettingsDialog(OWL::TWindow* parent, int resource, VexilHoroGlobal& global, bool* showPanel,
                          int* hwKind, HwTypeRecords* records) override {
        return ModuleWindows().RunSettingsDialog(parent, resource, global, showPanel, hwKind, records);
    }
    HRESULT CloseAllDocuments() override { return ModuleWindows().CloseAllDocuments(); }
};

// The address of this object stays installed while a test runs, so it needs static lifetime. It
// holds no state and can serve one host after another.
WithoutSubpanes withoutSubpanes;

} // namespace

SettingsDialogHost::SettingsDialogHost(bool withSubpanes) {
    if (!withSubpanes)
        InstallScheduleWindows(&withoutSubpanes);
    // The last test's settings, which the host's settings store kept, give way to the defaults.
    for (HwTypeSettings& record : global->Records())
        record.settings = ScheduleSettings();
    global->SetAutosave(false);
    // The extension documents answer whether their data files were ever saved.
    static const bool registered = [] {
        // Sits in the initialiser of a static, so the class is registered once per process however
        // many hosts are made.
        if (IKYRClassRegistry* registry = KYRGetClassRegistry())
            registry->RegisterClassObject(new DocumentClass);
        return true;
    }();
    (void)registered;
}

SettingsDialogHost::~SettingsDialogHost() {
    InstallScheduleWindows(&ModuleWindows());
}

// The call to RunSettingsDialog returns only when the dialog has closed, so all steps must be
// queued before it.
void SettingsDialogHost::RunDialog(std::vector<std::function<void()>> steps) {
    // A warning still open after the test's own steps is closed ahead of the dialog and counted,
    // so a test can tell that it was left. The message is posted, which lets the step end before
    // the warning closes.
    steps.push_back([this] {
        if (HWND warning = Warning()) {
            ++warningsLeftOpen;
            PostMessageW(warning, WM_COMMAND, IDCANCEL, 0);
        }
    });
    // Ends the dialog if the test's steps did not; otherwise the modal call would keep waiting.
    steps.push_back([] {
        if (HWND dialog = Dialog())
            PostMessageW(dialog, WM_COMMAND, IDCANCEL,
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    });
    RunSteps(std::move(steps));
    global->RunSettingsDialog();
    // Handles messages still in the queue after the dialog has closed, before the test goes on.
    PumpMessages(30);
}

DataDocument* SettingsDialogHost::NewSavedDocument(const std::wstring& name) {
    DataDocument* document = NewDocument();
    std::wstring error;
    EXPECT_TRUE(document->Save(files / name.c_str(), false, error)) << Utf8(error);
    return document;
}

// Uses the first slots in order: a count of 3 selects slots 0, 1 and 2, and 0 selects none.
ScheduleSettings& SettingsDialogHost::Schedule(int count, double recordSeconds, double everySeconds) {
    std::vector<int> used;
    for (int i = 0; i < count; ++i)
        used.push_back(i);
    return Plan(recordSeconds, everySeconds, used);
}

HWND SettingsDialogHost::Dialog() {
    return FindThreadWindow(IsSettingsDialog);
}

// The cast gives null when the window object is of another class.
SettingsDialog* SettingsDialogHost::DialogObject() {
    return dynamic_cast<SettingsDialog*>(OWL::TWindow::GetWindowPtr(Dialog()));
}

HWND SettingsDialogHost::Warning() {
    return FindThreadWindow(IsWarning);
}

// The message is sent, not posted, so the click has been handled on return. If it opens a modal
// box, the call comes back only after that box closes.
void SettingsDialogHost::Click(int id) {
    SendMessageW(Item(id), BM_CLICK, 0, 0);
}

void SettingsDialogHost::Type(int id, const wchar_t* text) {
    SetWindowTextW(Item(id), text);
}

// CB_SETCURSEL doesn't notify the parent, so the selection change is reported to the dialog by
// hand, as a user's choice would be.
void SettingsDialogHost::Pick(int id, int index) {
    SendMessageW(Item(id), CB_SETCURSEL, index, 0);
    SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
}

std::wstring SettingsDialogHost::ItemText(int id) {
    return TextOf(Item(id));
}

// The id must belong to an error marker in the open dialog, since the result of the cast is
// dereferenced directly.
ZELControls::ErrorProvider& SettingsDialogHost::Marker(int id) {
    return *dynamic_cast<ZELControls::ErrorProvider*>(OWL::TWindow::GetWindowPtr(Item(id)));
}

// A hidden marker counts as no error and gives an empty text; a visible one gives its title and
// text joined by ": ".
std::wstring SettingsDialogHost::MarkerText(int id) {
    if (!Shown(id))
        return L"";
    const ZELControls::ErrorProvider& marker = Marker(id);
    return std::wstring(marker.GetTitle().c_str()) + L": " + marker.GetText().c_str();
}
