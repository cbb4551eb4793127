// A window object: a window of this module's layer, or a wrapper of a window made elsewhere.
//
// The object creates its window with Create, or binds to a control of its parent's dialog template by id
// (the constructors of the controls do that), and receives the window's messages through its response
// table. SetupWindow runs once the window exists; CleanupWindow runs when it is being destroyed. No
// exception leaves the window procedure: a handler that throws ends in the window's default handling.
#pragma once

#include "owl/Geometry.h"
#include "owl/ResponseTable.h"

#include <windows.h>

#include <string>
#include <vector>

namespace OWL {

class TDC;
class TModule;

// The creation attributes of a window.
struct TWindowAttr {
    DWORD Style = WS_CHILD | WS_VISIBLE;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    int Id = 0;
    void* Param = nullptr;
};

enum TWindowFlag : unsigned {
    wfAlias = 0x01,         // wraps a window made elsewhere: never subclassed, never destroyed by the object
    wfFromResource = 0x02,  // binds to the control Attr.Id of its parent's dialog
    wfDeleteOnClose = 0x04, // the object deletes itself once its window is gone
    wfSetupDone = 0x08,     // SetupWindow has run for the current window
};

class TWindow {
public:
    // For classes that share TWindow as a virtual base; the most derived class calls Init.
    TWindow();
    explicit TWindow(TWindow* parent, const wchar_t* title = nullptr, TModule* module = nullptr);
    // Wraps a window made elsewhere without taking its messages (for example the host's main window as a
    // parent).
    explicit TWindow(HWND handle, TModule* module = nullptr);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // The object bound to a window of this layer; null for any other window.
    static TWindow* GetWindowPtr(HWND handle);

    TWindowAttr Attr;

    HWND GetHandle() const { return Handle; }
    operator HWND() const { return Handle; }
    bool IsWindow() const { return Handle && ::IsWindow(Handle); }
    TWindow* GetParentO() const { return parent_; }
    HWND GetParentH() const { return parent_ ? parent_->Handle : nullptr; }
    TModule* GetModule() const;
    int GetId() const { return Handle ? ::GetDlgCtrlID(Handle) : Attr.Id; }
    const std::vector<TWindow*>& GetChildren() const { return children_; }

    void SetFlag(unsigned flag) { flags_ |= flag; }
    void ClearFlag(unsigned flag) { flags_ &= ~flag; }
    bool IsFlagSet(unsigned flag) const { return (flags_ & flag) == flag; }

    // Takes over the messages of a window made elsewhere (a control's own child window, for example);
    // the object never destroys it, and gives the window back when it is deleted.
    void AttachHandle(HWND handle);

    // Life of the window.
    virtual bool Create();
    virtual void Destroy(int retVal = 0);
    virtual void CloseWindow(int retVal = 0);
    virtual bool CanClose();

    // Message handling.
    virtual bool PreProcessMsg(MSG& msg);
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual bool Find(TEventInfo& info);
    // Runs a message through this window's handling now, without the window procedure.
    LRESULT HandleMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // The window's own handling of the message being handled.
    LRESULT DefaultProcessing();
    // The window's own handling of another message, while this one is handled.
    LRESULT DefaultProcessing(UINT msg, WPARAM wParam, LPARAM lParam);

    // Text.
    void SetCaption(const wchar_t* title);
    void SetWindowText(const wchar_t* text) { SetCaption(text); }
    std::wstring GetWindowText() const;
    int GetWindowTextLength() const { return Handle ? ::GetWindowTextLengthW(Handle) : 0; }

    // Timers of the window.
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC procedure = nullptr) {
        return ::SetTimer(Handle, id, milliseconds, procedure);
    }
    bool KillTimer(UINT_PTR id) { return ::KillTimer(Handle, id) != 0; }

    // Place, size and state.
    TRect GetWindowRect() const;
    TRect GetClientRect() const;
    bool MoveWindow(int x, int y, int w, int h, bool repaint = false) {
        return ::MoveWindow(Handle, x, y, w, h, repaint) != 0;
    }
    bool MoveWindow(const TRect& rect, bool repaint = false) {
        return MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
    }
    bool SetWindowPos(HWND after, int x, int y, int w, int h, UINT flags) {
        return ::SetWindowPos(Handle, after, x, y, w, h, flags) != 0;
    }
    bool SetWindowPos(HWND after, const TRect& rect, UINT flags) {
        return SetWindowPos(after, rect.left, rect.top, rect.Width(), rect.Height(), flags);
    }
    bool GetWindowPlacement(WINDOWPLACEMENT& placement) const;
    bool SetWindowPlacement(const WINDOWPLACEMENT& placement) {
        return ::SetWindowPlacement(Handle, &placement) != 0;
    }
    bool ShowWindow(int command) { return ::ShowWindow(Handle, command) != 0; }
    bool IsWindowVisible() const { return Handle && ::IsWindowVisible(Handle); }
    bool IsWindowEnabled() const { return Handle && ::IsWindowEnabled(Handle); }
    virtual bool EnableWindow(bool enable) { return ::EnableWindow(Handle, enable) != 0; }
    bool IsZoomed() const { return ::IsZoomed(Handle) != 0; }
    bool IsIconic() const { return ::IsIconic(Handle) != 0; }
    void Invalidate(bool erase = true) { ::InvalidateRect(Handle, nullptr, erase); }
    // Invalidates the whole window unless it has asked for that already and not been painted since: each
    // invalidation is a round trip to the window system, and a status panel changes every second while
    // nothing paints between two changes under a virtual clock.
    void InvalidateUnlessAsked(bool erase = true);
    void InvalidateRect(const TRect& rect, bool erase = true) { ::InvalidateRect(Handle, &rect, erase); }
    void UpdateWindow() { ::UpdateWindow(Handle); }
    bool BringWindowToTop() { return ::BringWindowToTop(Handle) != 0; }
    HWND SetFocus() { return ::SetFocus(Handle); }
    TPoint ScreenToClient(TPoint point) const;
    TPoint ClientToScreen(TPoint point) const;

    // Styles: of the window once it exists, else of the creation attributes.
    DWORD GetStyle() const;
    void SetStyle(DWORD style);
    void ModifyStyle(DWORD remove, DWORD add) { SetStyle((GetStyle() & ~remove) | add); }
    DWORD GetExStyle() const;

    // Messages and dialog items.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(Handle, msg, wParam, lParam);
    }
    bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(Handle, msg, wParam, lParam) != 0;
    }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(Handle, id); }
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendDlgItemMessageW(Handle, id, msg, wParam, lParam);
    }

protected:
    void Init(TWindow* parent, const wchar_t* title, TModule* module);

    virtual void SetupWindow();
    virtual void CleanupWindow() {}
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    virtual const wchar_t* GetClassName();
    virtual void GetWindowClass(WNDCLASSW& windowClass);

    // Handlers that response tables name.
    void EvPaint();
    void EvClose();
    void EvWindowPosChanged(const WINDOWPOS&) { DefaultProcessing(); }
    void EvSysCommand(UINT, const TPoint&) { DefaultProcessing(); }
    void EvSysColorChange() { DefaultProcessing(); }

    // A WM_COMMAND: first to the control's own table (AtChild), then to this window's table by code and id.
    virtual LRESULT EvCommand(UINT id, HWND control, UINT code);
    // A WM_NOTIFY: the same, by the header's code and id.
    virtual LRESULT EvNotify(UINT id, NMHDR& header);

    // Binds the object to a window: the window's messages come to the object from now on.
    void Bind(HWND handle);
    void Unbind();
    // The binder for TCreationHook.
    static void BindCreated(TWindow* window, HWND handle);

    HWND Handle = nullptr;
    TWindow* parent_ = nullptr;
    std::wstring Title;

private:
    friend LRESULT CALLBACK StdWndProc(HWND, UINT, WPARAM, LPARAM);

    struct TCurrentEvent {
        UINT Msg = 0;
        WPARAM WParam = 0;
        LPARAM LParam = 0;
    };

    // One message being handled by this object; a handler may delete the object, which the frames
    // of the messages still on the stack then see.
    struct TMessageFrame {
        TCurrentEvent saved;
        TMessageFrame* outer;
        bool alive = true;
    };
    void EnterMessage(TMessageFrame& frame, UINT msg, WPARAM wParam, LPARAM lParam);
    void LeaveMessage(TMessageFrame& frame);

    LRESULT ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
    // The control object an owner-draw message is about; its table handles the message when this
    // window's table does not.
    TWindow* OwnerDrawnControl(UINT msg, WPARAM wParam, LPARAM lParam) const;
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    bool RegisterClass();
    void CreateChildren();
    void RemoveChild(TWindow* child);

    TModule* module_ = nullptr;
    unsigned flags_ = 0;
    WNDPROC defaultProc_ = nullptr;
    // InvalidateUnlessAsked has invalidated the window (with erasing) and no WM_PAINT has come since.
    bool repaintAsked_ = false;
    bool repaintErases_ = false;
    TCurrentEvent current_;
    TMessageFrame* frames_ = nullptr;
    std::vector<TWindow*> children_;
};

LRESULT CALLBACK StdWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace OWL
