/*
 * Binds each native window to a C++ object and routes its messages there. CreateOfClass registers
 * the class if needed and parks the object in a thread-local slot; the window's first message
 * reaches StartWindowProc, which takes the object from the slot, stores it in the window's extra
 * bytes and swaps the window procedure. From then on WindowProc reads the pointer back and passes
 * messages to Receive, until WM_NCDESTROY breaks the link.
 */
#include "wtl/WindowImpl.h"
#include "wtl/AtlModule.h"

namespace ATL {

namespace {
// Per thread, because CreateWindowExW sends a new window's first messages on the calling thread
// before it returns.
thread_local CWindowImplRoot* creating;

CWindowImplRoot* ObjectOf(HWND window) {
    return reinterpret_cast<CWindowImplRoot*>(GetWindowLongPtrW(window, 0));
}
} // namespace

ATOM CWndClassInfo::Register(WNDPROC startProcedure) {
    if (atom_)
        return atom_;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style_;
    windowClass.lpfnWndProc = startProcedure;
    // Room for the object pointer that ObjectOf reads at offset 0.
    windowClass.cbWndExtra = sizeof(void*);
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background_;
    windowClass.lpszClassName = name_;
    atom_ = RegisterClassExW(&windowClass);
    // A failed registration leaves atom_ at 0, so the next call tries again.
    if (atom_)
        if (CAtlModule* module = CAtlModule::Current())
            module->AddRegisteredClass(*this);
    return atom_;
}

void CWndClassInfo::Unregister(HINSTANCE instance) {
    // A class that still has windows stays registered, and known.
    if (atom_ && UnregisterClassW(MAKEINTATOM(atom_), instance))
        atom_ = 0;
}

CWindowImplRoot::~CWindowImplRoot() {
    if (m_hWnd && ::IsWindow(m_hWnd) && ObjectOf(m_hWnd) == this)
        SetWindowLongPtrW(m_hWnd, 0, 0);
}

WNDPROC CWindowImplRoot::GetWindowProc() {
    return WindowProc;
}

HWND CWindowImplRoot::CreateOfClass(CWndClassInfo& windowClass, HWND parent, const RECT& rect,
                                    const wchar_t* name, DWORD style, DWORD exStyle, HMENU menuOrId,
                                    void* param) {
    ATOM atom = windowClass.Register(StartWindowProc);
    if (!atom)
        return nullptr;
    CWindowImplRoot* outer = creating;
    creating = this;
    // Width and height are differences: left 10, right 110 gives width 100.
    HWND window = CreateWindowExW(exStyle, MAKEINTATOM(atom), name ? name : L"", style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent, menuOrId,
                                  ModuleInstance(), param);
    // If creation fails before any message arrives, the slot still holds this object; restoring it
    // drops that pointer.
    creating = outer;
    return window;
}

LRESULT CALLBACK CWindowImplRoot::StartWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    CWindowImplRoot* object = creating;
    if (!object)
        return ::DefWindowProcW(window, msg, wParam, lParam);
    // Emptied before dispatch, so a window created while this message is handled cannot claim the
    // same object.
    creating = nullptr;
    object->m_hWnd = window;
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(object));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(object->GetWindowProc()));
    return WindowProc(window, msg, wParam, lParam);
}

LRESULT CALLBACK CWindowImplRoot::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    CWindowImplRoot* object = ObjectOf(window);
    if (!object)
        return ::DefWindowProcW(window, msg, wParam, lParam);
    return object->Receive(msg, wParam, lParam);
}

LRESULT CWindowImplRoot::Receive(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND window = m_hWnd;
    LRESULT result = 0;
    BOOL handled = FALSE;
    try {
        handled = ProcessWindowMessage(window, msg, wParam, lParam, result, 0);
    } catch (...) {
        handled = FALSE;
    }
    if (!handled)
        result = ::DefWindowProcW(window, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // Both links are cut before OnFinalMessage, which may delete the object; after it only the
        // local result is used.
        SetWindowLongPtrW(window, 0, 0);
        m_hWnd = nullptr;
        try {
            OnFinalMessage(window);
        } catch (...) {
            // The window is gone either way.
        }
    }
    return result;
}

} // namespace ATL
