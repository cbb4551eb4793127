// A floating window whose rectangle and show state the host keeps.
//
// The window reports its rectangle to the host after every move or resize, follows minimize, maximize
// and restore requests, and closes when the host asks. The three host messages carry the window's id
// pair: a KYRId (family << 16 | number) and a free qualifier; a pair whose family is 0 is not valid and
// silences the placement and show-command messages. The messages go out through the window's own message
// sender, to the target it holds; the host's messages come in through the window's event map.
#pragma once

#include "framework/EventMap.h"
#include "framework/MessageHandler.h"
#include "owl/Window.h"

#include <windows.h>

#include <initializer_list>

class PersistantWnd : public virtual OWL::TWindow, public AppMessageHandler {
public:
    enum Option : unsigned {
        PositionOnly = 1,      // a rectangle from the host moves the window but keeps its size
        ParentRelative = 2,    // reported rectangles are relative to the parent's client origin
        FlagNotifications = 8, // close and show-command messages carry send flag 1
    };

    static constexpr ULONG WindowPlacementMessage = 0x80010005;
    static constexpr ULONG WindowShowMessage = 0x80010015;
    static constexpr ULONG WindowCloseMessage = 0x80010016;
    static constexpr ULONG PlacementDescriptor = 0x814;
    static constexpr ULONG ValueDescriptor = 0x114;
    static constexpr ULONG SendFlags = 0x100028;

    // The most derived class builds the shared window; no parent handler is joined.
    PersistantWnd(ULONG first, ULONG second);
    // A window of its own under the parent, in the parent handler's tree, deleted when it closes and
    // shown only while the host application is visible.
    PersistantWnd(OWL::TWindow* parent, IMessageHandler* parentHandler, ULONG first, ULONG second,
                  unsigned options);

    // Announces the close to the host.
    virtual void NotifyClosed();
    // Sends WM_CLOSE to the window. It hides the window layer's CloseWindow(int), which the window's own
    // WM_CLOSE handling still calls.
    virtual void CloseWindow();
    virtual void GetWindowId(ULONG& first, ULONG& second) const;

    bool IsValidWindowId() const { return (idFirst_ & 0xFFFF0000) != 0; }
    unsigned GetOptions() const { return options_; }
    void SetOptions(unsigned options) { options_ = options; }

    // Asks the host object for the window's saved rectangle and applies the reply; true when one came.
    bool LoadPlacement(IUnknown* source);
    // Reports the window's rectangle; final is false while a move or resize goes on.
    void SavePlacement(bool final);
    void SendShowCommand(ULONG command);
    // Places the window in the work area over its parent without reporting the move.
    void PlaceWithoutNotify();

    // The host's messages for the windows: 0 when handled.
    LONG OnCloseMessage(ULONG first, ULONG second, bool value);
    // Always 1, so that other windows see the message too.
    LONG OnPlacementMessage(ULONG first, ULONG second, const RECT& rect);
    LONG OnShowMessage(ULONG first, ULONG second, ULONG command);

    KYR_DECLARE_EVENT_MAP(PersistantWnd);

protected:
    void EvWindowPosChanged(const WINDOWPOS& position);
    void EvDestroy() {}
    void EvEnterSizeMove() {}
    void EvExitSizeMove() { SavePlacement(true); }
    void EvSysCommand(UINT command, const OWL::TPoint& point);
    // Closes, then announces the close once.
    void EvClose();

    DECLARE_RESPONSE_TABLE(PersistantWnd);

private:
    // One host message of this window: the id, the descriptor word and the words after it.
    void SendHostMessage(ULONG id, ULONG descriptor, std::initializer_list<ULONG> words, ULONG flags);
    bool IsOwnId(ULONG first, ULONG second) const { return first == idFirst_ && second == idSecond_; }
    ULONG NotificationFlags() const { return SendFlags | ((options_ & FlagNotifications) ? 1 : 0); }

    unsigned options_ = 0;
    bool closeAnnounced_ = false;
    int lastShowCommand_ = -1;
    ULONG idFirst_;
    ULONG idSecond_;
};
