// The thread hooks of the balloons: one hook of each kind per thread, shared by the thread's balloons
// that asked for it, and a table through which each event reaches every one of them.
#pragma once

#include <windows.h>

namespace WTL {

class CBalloonHelp;

class BalloonHooks {
public:
    enum Kind { Keyboard, Mouse, CallWndRet, KindCount };

    // The balloon hears the events of this kind on the calling thread until it leaves.
    static void Join(CBalloonHelp* balloon, Kind kind);
    static void Leave(CBalloonHelp* balloon, Kind kind);
    static void LeaveAll(CBalloonHelp* balloon);
    static bool IsMember(const CBalloonHelp* balloon, Kind kind);

private:
    static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWndRetProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT Deliver(Kind kind, int code, WPARAM wParam, LPARAM lParam);
};

} // namespace WTL
