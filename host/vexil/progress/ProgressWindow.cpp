/*
 * Shows a popup with a text, a bar and a Stop button, and tells the extension through the result
 * of SetPercent whether to stop. Procedure finds the object through the window's user data and
 * notes a press in stopped_, which is never cleared, so later reports keep answering S_FALSE. The
 * object holds a reference to the service from constructor to destructor.
 */
#include "host/vexil/progress/ProgressWindow.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/WindowClass.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/com/HostText.h"
#include "host/vexil/progress/ProgressService.h"

#include <commctrl.h>

#include <algorithm>

namespace {

const wchar_t WindowClass[] = L"VexilProgress";

// For a child window the menu argument carries the control id, by which GetDlgItem and
// SetDlgItemTextW find it later.
HWND Child(HWND parent, const wchar_t* type, const std::wstring& text, DWORD style, int id, int y, int width,
           int height) {
    return CreateWindowExW(0, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, 12, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

} // namespace

ProgressWindow::ProgressWindow(ProgressService& service, HWND owner, const std::wstring& title,
                               const std::wstring& text)
    : service_(service), title_(title) {
    service_.AddRef();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    RegisterHostWindowClass(WindowClass, Procedure, COLOR_BTNFACE);
    window_ = CreateWindowExW(WS_EX_DLGMODALFRAME, WindowClass, title.c_str(),
                              WS_POPUP | WS_CAPTION | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, 340, 150,
                              owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Messages sent during creation find no object yet, so Procedure leaves them to the default
    // handling.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Child(window_, L"STATIC", text, SS_LEFT, TextId, 10, 300, 20);
    HWND bar = Child(window_, PROGRESS_CLASSW, L"", 0, BarId, 36, 300, 18);
    // The same range as the clamp in SetPercent, so a percentage is the bar's position unchanged.
    SendMessageW(bar, PBM_SETRANGE32, 0, 100);
    Child(window_, L"BUTTON", L"Stop", BS_PUSHBUTTON, ButtonId, 64, 80, 26);
    service_.Print("progress: " + Utf8(title_) + " open");
}

ProgressWindow::~ProgressWindow() {
    service_.Print("progress: " + Utf8(title_) + " closed at " + std::to_string(percent_) + "%");
    // Windows destroys an owned window along with its owner, so the handle may be gone already.
    if (IsWindow(window_))
        DestroyWindow(window_);
    service_.Closed(this);
    // Released last, because Print and Closed above still use the service.
    service_.Release();
}

void ProgressWindow::PressStop() {
    if (HWND button = GetDlgItem(window_, ButtonId))
        SendMessageW(button, BM_CLICK, 0, 0);
}

LRESULT CALLBACK ProgressWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_COMMAND && LOWORD(wParam) == ButtonId && !self->stopped_) {
        self->stopped_ = true;
        try {
            self->service_.Print("progress: " + Utf8(self->title_) + " stop pressed");
        } catch (...) {
            // A transcript line that cannot be made is left out; the press counts.
        }
        return 0;
    }
    // The window goes with its last reference, not by its close box.
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

HRESULT STDMETHODCALLTYPE ProgressWindow::SetText(ZEL::IZELString* text) {
    return Guarded([&] {
        SetDlgItemTextW(window_, TextId, TextOf(text).c_str());
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE ProgressWindow::SetButtonText(LONG, ZEL::IZELString* text) {
    return Guarded([&] {
        SetDlgItemTextW(window_, ButtonId, TextOf(text).c_str());
        return S_OK;
    });
}

// The caller runs its own loop; each report lets the window handle its input, so that Stop can be pressed.
HRESULT STDMETHODCALLTYPE ProgressWindow::SetPercent(LONG percent) {
    percent_ = std::clamp<LONG>(percent, 0, 100);
    SendDlgItemMessageW(window_, BarId, PBM_SETPOS, static_cast<WPARAM>(percent_), 0);
    MSG message;
    // The filter also matches the window's children, so clicks on the button are handled while
    // messages for the host's other windows stay queued.
    while (PeekMessageW(&message, window_, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Asked before stopped_ is read, so a kept press already makes this report answer S_FALSE.
    if (service_.TakePendingPress())
        PressStop();
    return stopped_ ? S_FALSE : S_OK;
}
