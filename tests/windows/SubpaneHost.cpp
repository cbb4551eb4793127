/*
 * Gives a test a real parent window and places in it the subpane made by the proxy of the current
 * hardware type. The type and the record have to be set before CreateSubpane, which finds the new
 * subpane among the parent's children and keeps it for the Item methods. Those work on the latest
 * subpane only.
 */
#include "tests/windows/SubpaneHost.h"
#include "schedule/HwTypeProxyBase.h"

using namespace VexilHorolan;

SubpaneHost::SubpaneHost() : parent(std::make_unique<OWL::TWindow>(nullptr, L"Settings")) {
    parent->Attr.Style = WS_POPUP | WS_VISIBLE;
    parent->Attr.W = 800;
    parent->Attr.H = 500;
    parent->Create();
}

SubpaneHost::~SubpaneHost() {
    // The proxy that made the subpane deletes it when it is replaced, while the parent is still there.
    global->SetHwTypeNone(global->Records());
    // Cleared because the pointer would otherwise refer to the deleted subpane.
    subpane = nullptr;
    Pump();
}

DataDocument* SubpaneHost::LooseDocument() {
    return Services().Documents().New();
}

DataDocument* SubpaneHost::SavedDocument(const wchar_t* name, bool loose) {
    DataDocument* document = loose ? LooseDocument() : NewDocument();
    std::wstring error;
    EXPECT_TRUE(document->Save(folder / name, false, error)) << Utf8(error);
    return document;
}

ScheduleSettings& SubpaneHost::EmptyRecord() {
    // Changes the current record in place: slots are reset to their defaults, other settings stay.
    ScheduleSettings& record = global->CurrentRecord();
    for (DocSlot& slot : record.slots)
        slot = DocSlot();
    return record;
}

HwTypeSubpaneBase* SubpaneHost::CreateSubpane() {
    if (global->Proxy().CreateSubpane(0, parent->GetHandle(), 4, 4, 604, 404, global.get()) != S_OK)
        return nullptr;
    subpane = nullptr;
    for (HWND child = GetWindow(parent->GetHandle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // The proxy returns no pointer, so the children are searched. Other windows fail the cast,
        // and if several subpanes match, the last in the order wins.
        if (auto* made = dynamic_cast<HwTypeSubpaneBase*>(OWL::TWindow::GetWindowPtr(child)))
            subpane = made;
    }
    Pump();
    return subpane;
}

HWND SubpaneHost::Item(int id) const {
    return subpane ? GetDlgItem(subpane->GetHandle(), id) : nullptr;
}

void SubpaneHost::ClickIn(int id) {
    HWND control = Item(id);
    // A sent BM_CLICK would bypass what a user can reach, so visibility and enabling are checked
    // first.
    ASSERT_TRUE(control && IsWindowVisible(control)) << "no visible control " << id;
    ASSERT_TRUE(IsWindowEnabled(control)) << "control " << id << " is disabled";
    SendMessageW(control, BM_CLICK, 0, 0);
    Pump();
}

bool SubpaneHost::ItemVisible(int id) const {
    HWND control = Item(id);
    return control && IsWindowVisible(control);
}

bool SubpaneHost::ItemEnabled(int id) const {
    HWND control = Item(id);
    return control && IsWindowEnabled(control);
}

std::wstring SubpaneHost::ItemText(int id) const {
    wchar_t text[512] = {};
    GetWindowTextW(Item(id), text, 512);
    return text;
}

RECT SubpaneHost::ItemPlace(int id) const {
    RECT place{};
    GetWindowRect(Item(id), &place);
    // Passing two points converts the whole rectangle from screen to subpane coordinates.
    MapWindowPoints(HWND_DESKTOP, subpane->GetHandle(), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void SubpaneHost::CaptureTranscript() {
    testing::internal::CaptureStdout();
}

std::string SubpaneHost::CapturedTranscript() {
    return testing::internal::GetCapturedStdout();
}
