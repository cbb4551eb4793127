/*
 * Turns the window's own events into host messages and host messages back into window changes, for
 * one window known by its id pair. Outgoing reports pass through SendHostMessage, which packs a
 * descriptor and a row of words behind the message id. Incoming ones are read by the payload
 * adapters and routed by the event map to handlers that compare the id pair before they act.
 * LoadPlacement uses that same incoming route for a stored rectangle. The last show command is
 * kept between position changes, so that leaving the maximized state can be told from other
 * changes.
 */
#include "controls/PersistantWnd.h"
#include "controls/ApplicationVisible.h"
#include "desktop/WorkArea.h"
#include "framework/HostMessageFactory.h"
#include "framework/MessageData.h"
#include "framework/WindowLocation.h"
#include "framework/interfaces/KyrPlacementSource.h"
#include "owl/WindowEvents.h"

#include <algorithm>

using OWL::TRect;

DEFINE_RESPONSE_TABLE1(PersistantWnd, TWindow) = {
    EV_WM_WINDOWPOSCHANGED, EV_WM_DESTROY,    EV_WM_ENTERSIZEMOVE,
    EV_WM_EXITSIZEMOVE,     EV_WM_SYSCOMMAND, END_RESPONSE_TABLE,
};

namespace {

// The payloads of the host messages, from the descriptor word on.
struct ValuePayload {
    ULONG descriptor;
    ULONG first;
    ULONG second;
    ULONG value;
};
struct RectPayload {
    ULONG descriptor;
    ULONG first;
    ULONG second;
    RECT rect;
};

// Reads the payload as one record and passes everything but the descriptor to the member. The last
// word arrives as a bool in OnCloseMessage and as a system command in OnShowMessage.
template <class Owner, auto Member> LONG AdaptValuePayload(const void* data, void* owner) {
    return KYRReadRecord<ValuePayload>(data, [owner](const ValuePayload& p) {
        return KYRCallMember<Owner, Member>(owner, p.first, p.second, p.value);
    });
}

template <class Owner, auto Member> LONG AdaptRectPayload(const void* data, void* owner) {
    return KYRReadRecord<RectPayload>(data, [owner](const RectPayload& p) {
        return KYRCallMember<Owner, Member>(owner, p.first, p.second, p.rect);
    });
}

// A host message of a window: its id, then the descriptor and the words of its row.
class WindowMessageData : public KYRMessageData {
public:
    WindowMessageData(ULONG id, ULONG descriptor, std::initializer_list<ULONG> words) : KYRMessageData(id) {
        // The descriptor takes slot 0, which leaves six for the words. A placement message fills
        // all six with the id pair and four edges, a value message fills three and leaves the rest
        // zero, and words past the sixth are dropped.
        payload_[0] = descriptor;
        std::copy_n(words.begin(), std::min<size_t>(words.size(), 6), payload_ + 1);
    }

protected:
    const void* Payload() const override { return payload_; }

private:
    ULONG payload_[7] = {};
};

bool IsRestoreShow(int command) {
    return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_RESTORE ||
           command == SW_SHOWDEFAULT;
}

int ShowCommandFor(ULONG command) {
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing: 0xF032 becomes 0xF030, which is SC_MAXIMIZE.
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

} // namespace

KYR_BEGIN_EVENT_MAP(PersistantWnd)
KYR_MESSAGE_DATA(KYR_KEY(PersistantWnd::WindowCloseMessage), 0xFFFF, AdaptValuePayload, OnCloseMessage)
KYR_MESSAGE_DATA(KYR_KEY(PersistantWnd::WindowPlacementMessage), 0xFFFF, AdaptRectPayload, OnPlacementMessage)
KYR_MESSAGE_DATA(KYR_KEY(PersistantWnd::WindowShowMessage), 0xFFFF, AdaptValuePayload, OnShowMessage)
KYR_END_EVENT_MAP()

PersistantWnd::PersistantWnd(ULONG first, ULONG second) : idFirst_(first), idSecond_(second) {}

PersistantWnd::PersistantWnd(OWL::TWindow* parent, IMessageHandler* parentHandler, ULONG first, ULONG second,
                             unsigned options)
    : AppMessageHandler(parentHandler), options_(options), idFirst_(first), idSecond_(second) {
    Init(parent, nullptr, nullptr);
    SetFlag(OWL::wfDeleteOnClose);
    // The style bit and the remembered show command are set together, so that the first position
    // change is compared with the state the window starts in.
    if (IsApplicationVisible()) {
        Attr.Style |= WS_VISIBLE;
        lastShowCommand_ = SW_SHOWNORMAL;
    } else {
        Attr.Style &= ~WS_VISIBLE;
        lastShowCommand_ = SW_HIDE;
    }
}

void PersistantWnd::GetWindowId(ULONG& first, ULONG& second) const {
    first = idFirst_;
    second = idSecond_;
}

void PersistantWnd::SendHostMessage(ULONG id, ULONG descriptor, std::initializer_list<ULONG> words,
                                    ULONG flags) {
    IKYRHostMessage* created = nullptr;
    CreateHostMessage(&created, id, idFirst_, idSecond_);
    // The value passed along is the raw pointer, or 0 when no object was created, so the reference
    // is held until the send has returned.
    LONG_PTR value = reinterpret_cast<LONG_PTR>(created);
    KYRSendWithValuesToTarget(*this, WindowMessageData(id, descriptor, words), &value, flags);
    if (created)
        created->Release();
}

void PersistantWnd::NotifyClosed() {
    // Sent without the id check that guards the other two reports. The flag set afterwards keeps
    // EvClose from announcing again when SC_CLOSE has already done so.
    SendHostMessage(WindowCloseMessage, ValueDescriptor, {idFirst_, idSecond_, 0}, NotificationFlags());
    closeAnnounced_ = true;
}

void PersistantWnd::CloseWindow() {
    SendMessage(WM_CLOSE, 0, 0);
}

void PersistantWnd::SendShowCommand(ULONG command) {
    if (IsValidWindowId())
        SendHostMessage(WindowShowMessage, ValueDescriptor, {idFirst_, idSecond_, command},
                        NotificationFlags());
}

void PersistantWnd::SavePlacement(bool final) {
    TRect rect = GetWindowRect();
    // With the parent's client origin at (100, 50), a window at (130, 80) on the screen is
    // reported at (30, 30).
    if (options_ & ParentRelative) {
        OWL::TPoint origin;
        if (HWND parent = ::GetParent(GetHandle()))
            ::ClientToScreen(parent, &origin);
        rect.Offset(-origin.x, -origin.y);
    }
    // The rectangle of a maximized or minimized window is not its normal one, so it is never
    // reported.
    if (!IsValidWindowId() || IsZoomed() || IsIconic())
        return;
    // Negative edges travel as their unsigned bit pattern, -8 as 0xFFFFFFF8, and are signed again
    // when read as a RECT. The lowest flag bit is set while the move goes on (0x100029) and clear
    // for the final report (0x100028).
    SendHostMessage(
        WindowPlacementMessage, PlacementDescriptor,
        {idFirst_, idSecond_, ULONG(rect.left), ULONG(rect.top), ULONG(rect.right), ULONG(rect.bottom)},
        SendFlags | (final ? 0 : 1));
}

bool PersistantWnd::LoadPlacement(IUnknown* source) {
    IKYRPlacementSource* placements = nullptr;
    if (!source || FAILED(source->QueryInterface(KYR::IidOf<IKYRPlacementSource>(),
                                                 reinterpret_cast<void**>(&placements))))
        return false;
    IKYRHostMessage* request = nullptr;
    CreateHostMessage(&request, WindowPlacementMessage, idFirst_, idSecond_);
    IUnknown* reply = nullptr;
    placements->RequestPlacement(request, &reply);
    placements->Release();
    if (request)
        request->Release();
    // The reply alone decides about success; the result of the request call is not looked at.
    if (!reply)
        return false;
    IKYRMessage* message = nullptr;
    reply->QueryInterface(KYR::IidOf<IKYRMessage>(), reinterpret_cast<void**>(&message));
    reply->Release();
    if (message) {
        // The reply reaches OnPlacementMessage just as a message from the host would, so the id
        // pair must match, the window must already have a handle, and PositionOnly is respected. A
        // rectangle declined there still makes this method return true.
        KYREventTable::DispatchMessage(*this, message);
        message->Release();
    }
    return true;
}

void PersistantWnd::PlaceWithoutNotify() {
    // Moving the window raises WM_WINDOWPOSCHANGED, whose handler would report the new rectangle,
    // so the window is disabled as a message handler meanwhile. The former state is put back,
    // which leaves an already disabled handler disabled.
    bool enabled = IsEnabled();
    SetEnabled(false);
    KYRWindows::PlaceWindowInWorkArea(GetHandle(), nullptr, ::GetParent(GetHandle()));
    SetEnabled(enabled);
}

void PersistantWnd::EvWindowPosChanged(const WINDOWPOS& position) {
    TWindow::EvWindowPosChanged(position);
    // Only when both flags are set has neither place nor size changed, as in a pure change of
    // z-order; one of them alone still calls for a report.
    if ((position.flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE))
        SavePlacement(false);
    WINDOWPLACEMENT placement{};
    if (!GetWindowPlacement(placement))
        return;
    int shown = static_cast<int>(placement.showCmd);
    // Notices a restore by comparing states, so it also covers one made without a system command.
    // Going from 3 (maximized) to 1 (normal) sends SC_RESTORE; going from 3 to 2 (minimized) does
    // not.
    if (shown != lastShowCommand_ && lastShowCommand_ == SW_SHOWMAXIMIZED && IsRestoreShow(shown))
        SendShowCommand(SC_RESTORE);
    lastShowCommand_ = shown;
}

void PersistantWnd::EvSysCommand(UINT command, const OWL::TPoint& point) {
    // The host is told before the base class carries the command out, so the message leaves while
    // the window is still in its old state.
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

LONG PersistantWnd::OnCloseMessage(ULONG first, ULONG second, bool value) {
    // GetParent also answers with the owner of a popup, so only a window with neither ignores the
    // request. A nonzero value declines it as well.
    if (!GetHandle() || !::GetParent(GetHandle()) || !IsOwnId(first, second) || value)
        return 1;
    CloseWindow();
    return 0;
}

LONG PersistantWnd::OnPlacementMessage(ULONG first, ULONG second, const RECT& rect) {
    // A rectangle the window already has is left alone. Any other is applied, and a real move
    // caused by it is in turn reported through EvWindowPosChanged.
    if (!GetHandle() || !IsOwnId(first, second) || TRect(rect) == GetWindowRect())
        return 1;
    TRect placed = PlacedOnScreen(rect);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | ((options_ & PositionOnly) ? SWP_NOSIZE : 0);
    SetWindowPos(nullptr, placed, flags);
    return 1;
}

LONG PersistantWnd::OnShowMessage(ULONG first, ULONG second, ULONG command) {
    if (!IsOwnId(first, second))
        return 1;
    bool visible = IsApplicationVisible();
    if (GetHandle()) {
        WINDOWPLACEMENT placement{};
        if (GetWindowPlacement(placement)) {
            // While the application is hidden the window is hidden too, whatever the command asks
            // for.
            placement.showCmd = visible ? ShowCommandFor(command) : SW_HIDE;
            SetWindowPlacement(placement);
        }
        return 0;
    }
    // Without a handle there is nothing to show yet, so the command is kept in the creation style
    // and takes effect when the window is created. Commands other than maximize and minimize leave
    // the style as it is.
    if (!visible)
        Attr.Style &= ~WS_VISIBLE;
    else if ((command & 0xFFF0) == SC_MAXIMIZE)
        Attr.Style |= WS_MAXIMIZE;
    else if ((command & 0xFFF0) == SC_MINIMIZE)
        Attr.Style |= WS_MINIMIZE;
    return 0;
}
