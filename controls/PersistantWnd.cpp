#include "controls/PersistantWnd.h"
#include "controls/ApplicationVisible.h"
#include "controls/WorkArea.h"
#include "owl/WindowEvents.h"

using OWL::TRect;

DEFINE_RESPONSE_TABLE1(PersistantWnd, TWindow) = {
    EV_WM_WINDOWPOSCHANGED, EV_WM_DESTROY,    EV_WM_ENTERSIZEMOVE,
    EV_WM_EXITSIZEMOVE,     EV_WM_SYSCOMMAND, END_RESPONSE_TABLE,
};

namespace {

bool IsRestoreShow(int command) {
    return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_RESTORE ||
           command == SW_SHOWDEFAULT;
}

int ShowCommandFor(ULONG command) {
    switch (command & 0xFFF0) {
    case SC_MINIMIZE:
        return SW_MINIMIZE;
    case SC_MAXIMIZE:
        return SW_MAXIMIZE;
    case SC_RESTORE:
        return SW_RESTORE;
    default:
        return SW_SHOW;
    }
}

// The rectangle a window from the host takes: unchanged when it touches a monitor, else its size moved
// to the middle of the nearest monitor's work area.
TRect OnSomeMonitor(const TRect& rect) {
    if (MonitorFromRect(&rect, MONITOR_DEFAULTTONULL))
        return rect;
    RECT workArea{};
    GetNearestWorkArea(rect, workArea);
    return RecentredIn(rect, workArea);
}

} // namespace

PersistantWnd::PersistantWnd(ULONG first, ULONG second) : idFirst_(first), idSecond_(second) {}

void PersistantWnd::GetWindowId(ULONG& first, ULONG& second) const {
    first = idFirst_;
    second = idSecond_;
}

void PersistantWnd::SendHostMessage(ULONG, ULONG, std::initializer_list<ULONG>, ULONG) {}

void PersistantWnd::NotifyClosed() {
    if (IsSenderEnabled())
        SendHostMessage(WindowCloseMessage, ValueDescriptor, {idFirst_, idSecond_, 0}, NotificationFlags());
    closeAnnounced_ = true;
}

void PersistantWnd::CloseWindow() {
    SendMessage(WM_CLOSE, 0, 0);
}

void PersistantWnd::SendShowCommand(ULONG command) {
    if (IsValidWindowId() && IsSenderEnabled())
        SendHostMessage(WindowShowMessage, ValueDescriptor, {idFirst_, idSecond_, command},
                        NotificationFlags());
}

void PersistantWnd::SavePlacement(bool final) {
    TRect rect = GetWindowRect();
    if (options_ & ParentRelative) {
        OWL::TPoint origin;
        if (HWND parent = ::GetParent(GetHandle()))
            ::ClientToScreen(parent, &origin);
        rect.Offset(-origin.x, -origin.y);
    }
    if (!IsValidWindowId() || IsZoomed() || IsIconic() || !IsSenderEnabled())
        return;
    SendHostMessage(
        WindowPlacementMessage, PlacementDescriptor,
        {idFirst_, idSecond_, ULONG(rect.left), ULONG(rect.top), ULONG(rect.right), ULONG(rect.bottom)},
        SendFlags | (final ? 0 : 1));
}

void PersistantWnd::PlaceWithoutNotify() {
    bool enabled = IsSenderEnabled();
    SetSenderEnabled(false);
    TRect rect = GetWindowRect();
    RECT reference{};
    HWND over = ::GetParent(GetHandle());
    if (over)
        ::GetWindowRect(over, &reference);
    else
        GetNearestWorkArea(rect, reference);
    RECT placed = CentredOn(rect, reference);
    ClampToWorkArea(placed);
    SetWindowPos(nullptr, TRect(placed), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    SetSenderEnabled(enabled);
}

void PersistantWnd::EvWindowPosChanged(const WINDOWPOS& position) {
    TWindow::EvWindowPosChanged(position);
    if ((position.flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE))
        SavePlacement(false);
    WINDOWPLACEMENT placement{};
    if (!GetWindowPlacement(placement))
        return;
    int shown = static_cast<int>(placement.showCmd);
    if (shown != lastShowCommand_ && lastShowCommand_ == SW_SHOWMAXIMIZED && IsRestoreShow(shown))
        SendShowCommand(SC_RESTORE);
    lastShowCommand_ = shown;
}

void PersistantWnd::EvSysCommand(UINT command, const OWL::TPoint& point) {
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        NotifyClosed();
        break;
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_RESTORE:
        SendShowCommand(command);
        break;
    default:
        break;
    }
    TWindow::EvSysCommand(command, point);
}

void PersistantWnd::EvClose() {
    TWindow::EvClose();
    if (!closeAnnounced_)
        NotifyClosed();
}

int PersistantWnd::OnCloseMessage(ULONG first, ULONG second, bool value) {
    if (!GetHandle() || !::GetParent(GetHandle()) || !IsOwnId(first, second) || value)
        return 1;
    CloseWindow();
    return 0;
}

int PersistantWnd::OnPlacementMessage(ULONG first, ULONG second, const RECT& rect) {
    if (!GetHandle() || !IsOwnId(first, second) || TRect(rect) == GetWindowRect())
        return 1;
    TRect placed = OnSomeMonitor(rect);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | ((options_ & PositionOnly) ? SWP_NOSIZE : 0);
    SetWindowPos(nullptr, placed, flags);
    return 1;
}

int PersistantWnd::OnShowMessage(ULONG first, ULONG second, ULONG command) {
    if (!IsOwnId(first, second))
        return 1;
    bool visible = IsApplicationVisible();
    if (GetHandle()) {
        WINDOWPLACEMENT placement{};
        if (GetWindowPlacement(placement)) {
            placement.showCmd = visible ? ShowCommandFor(command) : SW_HIDE;
            SetWindowPlacement(placement);
        }
        return 0;
    }
    if (!visible)
        Attr.Style &= ~WS_VISIBLE;
    else if ((command & 0xFFF0) == SC_MAXIMIZE)
        Attr.Style |= WS_MAXIMIZE;
    else if ((command & 0xFFF0) == SC_MINIMIZE)
        Attr.Style |= WS_MINIMIZE;
    return 0;
}
