/*
 * Records what a test dialog is notified of, and lets tests look at windows and send them input.
 * Both event handlers add to heard before the base class gets the message, and the two query
 * methods filter that list. Picture paints a window into its own bitmap for comparing single
 * pixels. PostKey and PostChar just queue their messages, so a test has to call Pump before it
 * looks at the effect.
 */
#include "tests/controls/EntryDialog.h"
#include "tests/controls/FakeTheme.h"
#include "tests/controls/ModalSteps.h"

// The test's theme library is in place before any control draws.
EntryDialog::EntryDialog() : TDialog(nullptr, 400) {
    FakeTheme::Install();
}

std::vector<Heard> EntryDialog::NotificationsOf(UINT code) const {
    std::vector<Heard> found;
    for (const Heard& h : heard)
        if (h.code == code)
            found.push_back(h);
    return found;
}

std::vector<Heard> EntryDialog::Notifications(UINT message, UINT code) const {
    std::vector<Heard> found;
    for (const Heard& h : heard)
        if (h.message == message && h.code == code)
            found.push_back(h);
    return found;
}

LRESULT EntryDialog::EvCommand(UINT id, HWND control, UINT code) {
    // Recorded before the base call, so a notification stands ahead of those that its own handling
    // causes.
    heard.push_back({WM_COMMAND, id, code, control});
    return TDialog::EvCommand(id, control, code);
}

LRESULT EntryDialog::EvNotify(UINT id, NMHDR& header) {
    heard.push_back({WM_NOTIFY, static_cast<UINT>(header.idFrom), header.code, header.hwndFrom});
    (void)id;
    return TDialog::EvNotify(id, header);
}

namespace {
struct Search {
    const wchar_t* className;
    std::vector<HWND> found;
};
BOOL CALLBACK Collect(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (wcscmp(name, search.className) == 0)
        search.found.push_back(window);
    // TRUE keeps the enumeration going, so all matching windows are collected and not just the
    // first.
    return TRUE;
}
} // namespace

std::vector<HWND> ThreadWindows(const wchar_t* className) {
    Search search{className, {}};
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CloseBalloonsAndPopups() {
    // The handles are gathered before the first window is destroyed, so the enumeration never runs
    // over a changing set.
    for (HWND balloon : ThreadWindows(L"XPBalloonHelp"))
        DestroyWindow(balloon);
    Pump();
}

std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

Picture::Picture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    HBRUSH brush = CreateSolidBrush(Background);
    FillRect(dc_, &client, brush);
    DeleteObject(brush);
    // The controls are expected to draw into the context passed in wParam. A window that ignored
    // it would leave the bitmap in the Background colour.
    SendMessageW(window, WM_PAINT, reinterpret_cast<WPARAM>(dc_), 0);
}

Picture::~Picture() {
    // The old bitmap goes back first, since a bitmap should not be deleted while a context has it
    // selected.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

COLORREF Picture::At(int x, int y) const {
    return GetPixel(dc_, x, y);
}

void PostKey(HWND window, UINT key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    // The two top bits say that the key was down and is now being released; the low word is a
    // repeat count of 1.
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

void PostChar(HWND window, wchar_t c) {
    PostMessageW(window, WM_CHAR, c, 1);
}

void Pump() {
    PumpMessages(30);
}
