/*
 * Builds a frame window for a document and a static text control that fills it. Create comes
 * first: until it has run both handles are null, and SetTitle and Show do nothing. The frame's
 * procedure refits the text control whenever the frame changes size.
 */
#include "host/vexil/documents/DocumentWindow.h"
#include "host/vexil/WindowClass.h"

namespace {

const wchar_t FrameClass[] = L"VexilDocumentFrame";

LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The frame can be sized before its view exists; GetWindow then finds no child and there is
    // nothing to fit.
    if (message == WM_SIZE) {
        if (HWND view = GetWindow(window, GW_CHILD))
            MoveWindow(view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    }
    // Documents are closed through the document manager, not by their window's close box.
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

void DocumentWindow::Create(HWND parent, const std::wstring& title) {
    RegisterHostWindowClass(FrameClass, FrameProcedure, COLOR_WINDOW);
    DWORD style = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                  WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPED);
    frame_ = CreateWindowExW(0, FrameClass, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, 420, 260,
                             parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    RECT client{};
    GetClientRect(frame_, &client);
    view_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, client.right,
                            client.bottom, frame_, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void DocumentWindow::Destroy() {
    // Windows destroys child windows with their parent, so the frame may be gone already while its
    // handle is still kept here.
    if (frame_ && IsWindow(frame_))
        DestroyWindow(frame_);
    // The view is a child of the frame and went with it, so both handles are dropped together.
    frame_ = view_ = nullptr;
}

void DocumentWindow::SetTitle(const std::wstring& title) {
    if (frame_)
        SetWindowTextW(frame_, title.c_str());
}

void DocumentWindow::Show(const std::wstring& summary) {
    if (view_)
        SetWindowTextW(view_, summary.c_str());
}
