/*
 * Ties window objects to Win32 windows. Bind records the object under its handle and puts
 * StdWndProc in place of the window's procedure; StdWndProc then looks the object up and hands it
 * each message. ReceiveMessage makes the message current, Dispatch tries the response tables of
 * the window and of the control concerned, and what no table takes goes to the replaced procedure
 * through DefaultProcessing. Messages nest and a handler may delete its object, so each message
 * keeps a frame on the stack, which the destructor marks.
 */
#include "owl/Window.h"
#include "owl/CreationHook.h"
#include "owl/DC.h"
#include "owl/Module.h"
#include "owl/WindowDCs.h"
#include "utility/ScopeExit.h"

#include <algorithm>
#include <cwchar>
#include <mutex>
#include <unordered_map>

namespace OWL {

namespace {

// The property that keeps a window's procedure from before it was bound, named for this image so that
// another copy of the layer in the process never takes this one's windows for its own.
const wchar_t* ProcedureProperty() {
    // Built once and kept for the life of the image, so the returned pointer stays valid.
    static const std::wstring procedure = [] {
        wchar_t name[64];
        swprintf(name, 64, L"OWL.Procedure.%p", static_cast<void*>(ImageInstance()));
        return std::wstring(name);
    }();
    return procedure.c_str();
}

// The objects of this image's windows, looked up for every message. A window property would do, but under
// Wine reading one is a round trip to its server.
class WindowObjects {
public:
    static WindowObjects& Instance() {
        static WindowObjects objects;
        return objects;
    }
    TWindow* Find(HWND handle) {
        // The lock covers the lookup only: it is free again before the message is handled, so
        // nested messages can look up too, but it does not keep the object alive.
        std::lock_guard guard(lock_);
        auto found = objects_.find(handle);
        return found == objects_.end() ? nullptr : found->second;
    }
    void Set(HWND handle, TWindow* object) {
        std::lock_guard guard(lock_);
        // A second object bound to the same handle replaces the first, whose Unbind then leaves
        // the window alone.
        objects_[handle] = object;
    }
    void Remove(HWND handle) {
        std::lock_guard guard(lock_);
        objects_.erase(handle);
    }

private:
    std::mutex lock_;
    std::unordered_map<HWND, TWindow*> objects_;
};

void Trace(const wchar_t* what, int id) {
    wchar_t line[128];
    swprintf(line, 128, L"OWL: %ls (id %d)\n", what, id);
    OutputDebugStringW(line);
}

} // namespace

LRESULT CALLBACK StdWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Once the object is unbound, the procedure kept in the property still gets the messages;
    // without either, the system default does.
    if (TWindow* object = TWindow::GetWindowPtr(window))
        return object->ReceiveMessage(msg, wParam, lParam);
    // The object is gone but the window is still subclassed under another layer's procedure.
    if (auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, ProcedureProperty())))
        return CallWindowProcW(previous, window, msg, wParam, lParam);
    return DefWindowProcW(window, msg, wParam, lParam);
}

TWindow::TWindow() = default;

TWindow::TWindow(TWindow* parent, const wchar_t* title, TModule* module) {
    Init(parent, title, module);
}

// The handle is not entered in WindowObjects, so GetWindowPtr does not find this object and Unbind
// only clears its fields.
TWindow::TWindow(HWND handle, TModule* module) : Handle(handle), module_(module), flags_(wfAlias) {}

TWindow::~TWindow() {
    // Messages of this object may still be on the stack; their frames outlive it and tell
    // ReceiveMessage and HandleMessage not to touch it again.
    for (TMessageFrame* frame = frames_; frame; frame = frame->outer)
        frame->alive = false;
    // Children are not owned: they lose their parent pointer but are not deleted.
    for (TWindow* child : children_)
        child->parent_ = nullptr;
    children_.clear();
    if (parent_)
        parent_->RemoveChild(this);
    if (!Handle)
        return;
    // DestroyWindow below sends WM_NCDESTROY back to this object, and with the flag still set
    // ReceiveMessage would delete it a second time.
    ClearFlag(wfDeleteOnClose);
    // Messages sent from here reach TWindow's own virtual methods, because the derived part is
    // already destroyed; a derived CleanupWindow does not run.
    if (!IsFlagSet(wfAlias) && !IsFlagSet(wfFromResource) && ::IsWindow(Handle))
        DestroyWindow(Handle);
    Unbind();
}

void TWindow::AttachHandle(HWND handle) {
    if (Handle || !handle)
        return;
    // Marks the window as foreign, so that neither Destroy nor the destructor destroys it.
    SetFlag(wfAlias);
    Bind(handle);
}

// A null title or module keeps the present one, but a null parent detaches the object. Only the
// object tree changes, not the parent of an existing window.
void TWindow::Init(TWindow* parent, const wchar_t* title, TModule* module) {
    if (parent != parent_) {
        if (parent_)
            parent_->RemoveChild(this);
        parent_ = parent;
        if (parent_)
            parent_->children_.push_back(this);
    }
    if (title)
        Title = title;
    if (module)
        module_ = module;
}

void TWindow::RemoveChild(TWindow* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

TModule* TWindow::GetModule() const {
    if (module_)
        return module_;
    return &ImageModule();
}

TWindow* TWindow::GetWindowPtr(HWND handle) {
    return handle ? WindowObjects::Instance().Find(handle) : nullptr;
}

void TWindow::Bind(HWND handle) {
    Handle = handle;
    // Entered before the procedure is replaced, so that the first message StdWndProc gets already
    // finds the object; the property is set before it for the same reason.
    WindowObjects::Instance().Set(handle, this);
    auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC));
    if (current != StdWndProc) {
        defaultProc_ = current;
        SetPropW(handle, ProcedureProperty(), reinterpret_cast<HANDLE>(current));
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc));
    }
}

void TWindow::Unbind() {
    if (!Handle)
        return;
    if (GetWindowPtr(Handle) == this) {
        WindowObjects::Instance().Remove(Handle);
        auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Handle, GWLP_WNDPROC));
        // If someone has subclassed the window after Bind, StdWndProc must stay in that chain, and
        // the property stays with it to lead on to the earlier procedure.
        if (current == StdWndProc && defaultProc_) {
            SetWindowLongPtrW(Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(defaultProc_));
            RemovePropW(Handle, ProcedureProperty());
        }
    }
    Handle = nullptr;
    defaultProc_ = nullptr;
    // Lets SetupWindow run again if the object later creates or binds another window.
    ClearFlag(wfSetupDone);
}

void TWindow::BindCreated(TWindow* window, HWND handle) {
    window->Bind(handle);
}

const wchar_t* TWindow::GetClassName() {
    return L"OWL_Window";
}

void TWindow::GetWindowClass(WNDCLASSW& windowClass) {
    windowClass.style = CS_DBLCLKS;
    // Bind finds this procedure in the new window and keeps it as defaultProc_, so unhandled
    // messages end in DefWindowProcW.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModule()->GetHandle();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The system takes a color index plus one here, so that index 0 is not mistaken for no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = GetClassName();
}

bool TWindow::RegisterClass() {
    HINSTANCE instance = GetModule()->GetHandle();
    WNDCLASSW existing{};
    // A class already registered under the name is used as it is, so an override of GetWindowClass
    // takes effect only with a class name of its own.
    if (GetClassInfoW(instance, GetClassName(), &existing))
        return true;
    WNDCLASSW windowClass{};
    GetWindowClass(windowClass);
    return ::RegisterClassW(&windowClass) != 0;
}

bool TWindow::Create() {
    if (Handle)
        return true;
    if (IsFlagSet(wfFromResource)) {
        HWND control = GetParentH() ? ::GetDlgItem(GetParentH(), Attr.Id) : nullptr;
        if (!control) {
            Trace(L"no dialog control to bind", Attr.Id);
            return false;
        }
        Bind(control);
    } else {
        if (!RegisterClass())
            return false;
        // For a child window this parameter carries the control id, for instance 100 as the handle
        // value 0x64; for other windows it is a menu.
        HMENU menuOrId =
            (Attr.Style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(Attr.Id)) : nullptr;
        HWND created;
        {
            // Binds the object while CreateWindowExW is still running, so that it receives
            // messages sent during creation; the hook ends with this block.
            TCreationHook hook(this, BindCreated);
            created =
                CreateWindowExW(Attr.ExStyle, GetClassName(), Title.c_str(), Attr.Style, Attr.X, Attr.Y,
                                Attr.W, Attr.H, GetParentH(), menuOrId, GetModule()->GetHandle(), Attr.Param);
        }
        if (!created) {
            Trace(L"window creation failed", Attr.Id);
            return false;
        }
        // Covers a window that the hook did not bind.
        if (!Handle)
            Bind(created);
    }
    if (!IsFlagSet(wfSetupDone)) {
        SetFlag(wfSetupDone);
        SetupWindow();
    }
    return true;
}

void TWindow::SetupWindow() {
    CreateChildren();
}

void TWindow::CreateChildren() {
    // A copy, because creating a child runs its code, which may change children_. A child that
    // fails to be created does not stop the others.
    std::vector<TWindow*> children = children_;
    for (TWindow* child : children)
        if (!child->Handle)
            child->Create();
}

void TWindow::Destroy(int) {
    if (Handle && !IsFlagSet(wfAlias))
        DestroyWindow(Handle);
}

void TWindow::CloseWindow(int retVal) {
    if (CanClose())
        Destroy(retVal);
}

// Asks the children that have a window, depth first, and stops at the first refusal.
bool TWindow::CanClose() {
    std::vector<TWindow*> children = children_;
    for (TWindow* child : children)
        if (child->Handle && !child->CanClose())
            return false;
    return true;
}

bool TWindow::PreProcessMsg(MSG&) {
    return false;
}

// Stacks the message over the one being handled. If WM_SIZE arrives during WM_COMMAND,
// DefaultProcessing() acts on WM_SIZE until LeaveMessage makes WM_COMMAND current again. Frames
// must be left in reverse order of entry.
void TWindow::EnterMessage(TMessageFrame& frame, UINT msg, WPARAM wParam, LPARAM lParam) {
    frame.saved = current_;
    frame.outer = frames_;
    frames_ = &frame;
    current_ = {msg, wParam, lParam};
}

void TWindow::LeaveMessage(TMessageFrame& frame) {
    frames_ = frame.outer;
    current_ = frame.saved;
}

LRESULT TWindow::ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    TMessageFrame frame{};
    EnterMessage(frame, msg, wParam, lParam);
    LRESULT result = 0;
    try {
        // Cleanup comes before the handlers of WM_DESTROY, while the window and its children still
        // exist.
        if (msg == WM_DESTROY)
            CleanupWindow();
        // Cleared before painting, so that a change made while painting can ask for another
        // repaint.
        if (msg == WM_PAINT)
            repaintAsked_ = repaintErases_ = false;
        result = WindowProc(msg, wParam, lParam);
    } catch (...) {
        Trace(L"a message handler failed; default handling", static_cast<int>(msg));
        try {
            result = DefaultProcessing();
        } catch (...) {
            result = 0;
        }
    }
    // The flag is read from the stack, since the members, current_ and frames_ included, are gone.
    if (!frame.alive)
        return result; // a handler deleted this object
    LeaveMessage(frame);
    // This is the last message of a window. The frame is left first; the destructor then marks the
    // outer ones, such as that of the WM_CLOSE that led here.
    if (msg == WM_NCDESTROY) {
        Unbind();
        if (IsFlagSet(wfDeleteOnClose))
            delete this;
    }
    return result;
}

// Unlike ReceiveMessage, it lets exceptions through and does no cleanup, unbinding or reset of the
// repaint flags.
LRESULT TWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessageFrame frame{};
    EnterMessage(frame, msg, wParam, lParam);
    ZEL::ScopeExit leave([&] {
        if (frame.alive)
            LeaveMessage(frame);
    });
    return WindowProc(msg, wParam, lParam);
}

LRESULT TWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return Dispatch(msg, wParam, lParam);
}

LRESULT TWindow::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    // With wParam 0x03000064 the id is 100 and the code is 0x300, EN_CHANGE.
    if (msg == WM_COMMAND)
        return EvCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    if (msg == WM_NOTIFY && lParam)
        return EvNotify(static_cast<UINT>(wParam), *reinterpret_cast<NMHDR*>(lParam));
    TEventInfo info(msg);
    if (Find(info))
        return info.Dispatch(wParam, lParam);
    if (TWindow* control = OwnerDrawnControl(msg, wParam, lParam)) {
        TEventInfo atControl(msg);
        if (control->Find(atControl))
            return atControl.Dispatch(wParam, lParam);
    }
    return DefaultProcessing();
}

TWindow* TWindow::OwnerDrawnControl(UINT msg, WPARAM wParam, LPARAM lParam) const {
    HWND control = nullptr;
    switch (msg) {
    case WM_DRAWITEM:
        control = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
    case WM_MEASUREITEM:
        // This structure has no window handle, only the control's id.
        control = GetDlgItem(static_cast<int>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID));
        break;
    case WM_COMPAREITEM:
        control = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
        break;
    case WM_DELETEITEM:
        control = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
        break;
    default:
        return nullptr;
    }
    if (!control && wParam)
        control = GetDlgItem(static_cast<int>(wParam));
    // For a menu the item handle is no window, so the lookup gives null.
    TWindow* object = GetWindowPtr(control);
    return object != this ? object : nullptr;
}

// Handlers receive the parameters of current_, not these arguments, so this must run while the
// WM_COMMAND is current. A command from a menu has no control and goes straight to this window's
// table.
LRESULT TWindow::EvCommand(UINT id, HWND control, UINT code) {
    if (TWindow* child = control ? GetWindowPtr(control) : nullptr; child && child != this) {
        TEventInfo atChild(WM_COMMAND, code, AtChild);
        if (child->Find(atChild))
            return atChild.Dispatch(current_.WParam, current_.LParam);
    }
    TEventInfo info(WM_COMMAND, code, id);
    if (Find(info))
        return info.Dispatch(current_.WParam, current_.LParam);
    return DefaultProcessing();
}

LRESULT TWindow::EvNotify(UINT, NMHDR& header) {
    if (TWindow* child = GetWindowPtr(header.hwndFrom); child && child != this) {
        TEventInfo atChild(WM_NOTIFY, header.code, AtChild);
        if (child->Find(atChild))
            return atChild.Dispatch(current_.WParam, current_.LParam);
    }
    TEventInfo info(WM_NOTIFY, header.code, static_cast<UINT>(header.idFrom));
    if (Find(info))
        return info.Dispatch(current_.WParam, current_.LParam);
    return DefaultProcessing();
}

bool TWindow::Find(TEventInfo& info) {
    static const TResponseTableEntry<TWindow> entries[] = {
        {WM_CLOSE, 0, 0,
         [](TWindow& self, WPARAM, LPARAM) -> LRESULT {
             // Returning 0 keeps WM_CLOSE from the default procedure, which would destroy the
             // window even when CanClose refuses.
             self.EvClose();
             return 0;
         }},
        {0, 0, 0, nullptr},
    };
    return SearchResponseTable(*this, entries, info);
}

LRESULT TWindow::DefaultProcessing() {
    return DefaultProcessing(current_.Msg, current_.WParam, current_.LParam);
}

LRESULT TWindow::DefaultProcessing(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!Handle)
        return 0;
    // A procedure read from a window may be a token that only CallWindowProcW can resolve, so it
    // is not called directly.
    WNDPROC procedure = defaultProc_ ? defaultProc_ : DefWindowProcW;
    return CallWindowProcW(procedure, Handle, msg, wParam, lParam);
}

void TWindow::InvalidateUnlessAsked(bool erase) {
    // After a request without erasing, one with erasing still goes through; after one with
    // erasing, both kinds are dropped until WM_PAINT.
    if (!Handle || (repaintAsked_ && (repaintErases_ || !erase)))
        return;
    Invalidate(erase);
    repaintAsked_ = true;
    repaintErases_ = repaintErases_ || erase;
}

void TWindow::Paint(TDC&, bool, TRect&) {}

void TWindow::EvPaint() {
    // The sender supplied a context: the whole client area is painted into it, and the update
    // region stays as it is.
    if (current_.WParam) {
        TDC dc(reinterpret_cast<HDC>(current_.WParam));
        TRect rect = GetClientRect();
        Paint(dc, false, rect);
        return;
    }
    TPaintDC dc(Handle);
    TRect rect(dc.Ps.rcPaint);
    Paint(dc, dc.Ps.fErase != 0, rect);
}

void TWindow::EvClose() {
    if (IsFlagSet(wfAlias))
        DefaultProcessing();
    else
        CloseWindow();
}

void TWindow::SetCaption(const wchar_t* title) {
    Title = title ? title : L"";
    if (Handle)
        ::SetWindowTextW(Handle, Title.c_str());
}

std::wstring TWindow::GetWindowText() const {
    if (!Handle)
        return Title;
    // A length of 5 needs 6 characters with the terminator. The reported length may exceed the
    // real one, so the text is cut to what was copied.
    int length = ::GetWindowTextLengthW(Handle);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(Handle, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

TRect TWindow::GetWindowRect() const {
    TRect rect;
    ::GetWindowRect(Handle, &rect);
    return rect;
}

TRect TWindow::GetClientRect() const {
    TRect rect;
    ::GetClientRect(Handle, &rect);
    return rect;
}

bool TWindow::GetWindowPlacement(WINDOWPLACEMENT& placement) const {
    // The call fails unless the length is set beforehand.
    placement.length = sizeof placement;
    return ::GetWindowPlacement(Handle, &placement) != 0;
}

TPoint TWindow::ScreenToClient(TPoint point) const {
    ::ScreenToClient(Handle, &point);
    return point;
}

TPoint TWindow::ClientToScreen(TPoint point) const {
    ::ClientToScreen(Handle, &point);
    return point;
}

DWORD TWindow::GetStyle() const {
    return Handle ? static_cast<DWORD>(GetWindowLongW(Handle, GWL_STYLE)) : Attr.Style;
}

// Once the window exists Attr.Style is left alone, so a window created again starts with the old
// style.
void TWindow::SetStyle(DWORD style) {
    if (Handle)
        SetWindowLongW(Handle, GWL_STYLE, static_cast<LONG>(style));
    else
        Attr.Style = style;
}

DWORD TWindow::GetExStyle() const {
    return Handle ? static_cast<DWORD>(GetWindowLongW(Handle, GWL_EXSTYLE)) : Attr.ExStyle;
}

} // namespace OWL
