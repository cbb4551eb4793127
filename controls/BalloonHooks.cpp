/*
 * Hands a thread's keyboard, mouse and sent-message events to the balloons that joined for them.
 * The first balloon to join for a kind installs that hook and the last to leave removes it. The
 * three hook procedures differ only in the kind they pass to Deliver, which walks the members and
 * then passes the event down the hook chain. The tables are thread-local, so a balloon must join
 * and leave on the same thread; from another thread, Leave would search a different table and
 * leave the pointer behind.
 */
#include "controls/BalloonHooks.h"
#include "controls/BalloonHelp.h"

#include <algorithm>
#include <vector>

namespace WTL {

namespace {

struct ThreadHooks {
    HHOOK hook[BalloonHooks::KindCount] = {};
    std::vector<CBalloonHelp*> members[BalloonHooks::KindCount];
};
thread_local ThreadHooks hooks;

// Indexed by Kind, as is the procedures table in Join, so all three must keep the same order.
const int HookIds[BalloonHooks::KindCount] = {WH_KEYBOARD, WH_MOUSE, WH_CALLWNDPROCRET};

} // namespace

void BalloonHooks::Join(CBalloonHelp* balloon, Kind kind) {
    std::vector<CBalloonHelp*>& members = hooks.members[kind];
    if (std::find(members.begin(), members.end(), balloon) != members.end())
        return;
    members.push_back(balloon);
    if (!hooks.hook[kind]) {
        static const HOOKPROC procedures[KindCount] = {KeyboardProc, MouseProc, CallWndRetProc};
        hooks.hook[kind] = SetWindowsHookExW(HookIds[kind], procedures[kind], nullptr, GetCurrentThreadId());
    }
}

void BalloonHooks::Leave(CBalloonHelp* balloon, Kind kind) {
    std::vector<CBalloonHelp*>& members = hooks.members[kind];
    // Erasing a balloon that never joined changes nothing, which lets LeaveAll run through every
    // kind without asking.
    members.erase(std::remove(members.begin(), members.end(), balloon), members.end());
    if (members.empty() && hooks.hook[kind]) {
        UnhookWindowsHookEx(hooks.hook[kind]);
        hooks.hook[kind] = nullptr;
    }
}

void BalloonHooks::LeaveAll(CBalloonHelp* balloon) {
    for (int kind = 0; kind < KindCount; ++kind)
        Leave(balloon, static_cast<Kind>(kind));
}

bool BalloonHooks::IsMember(const CBalloonHelp* balloon, Kind kind) {
    const std::vector<CBalloonHelp*>& members = hooks.members[kind];
    return std::find(members.begin(), members.end(), balloon) != members.end();
}

LRESULT BalloonHooks::Deliver(Kind kind, int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0) {
        // A balloon may leave while the event goes round; the copy keeps the walk valid, and each member
        // is asked again whether it still belongs.
        std::vector<CBalloonHelp*> members = hooks.members[kind];
        for (CBalloonHelp* balloon : members) {
            if (!IsMember(balloon, kind))
                continue;
            // An exception must not unwind into the system code that calls the hook procedure.
            try {
                balloon->OnHookEvent(kind, wParam, lParam);
            } catch (...) {
                // A balloon that cannot follow the event stays as it is.
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK BalloonHooks::KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
    return Deliver(Keyboard, code, wParam, lParam);
}

LRESULT CALLBACK BalloonHooks::MouseProc(int code, WPARAM wParam, LPARAM lParam) {
    return Deliver(Mouse, code, wParam, lParam);
}

LRESULT CALLBACK BalloonHooks::CallWndRetProc(int code, WPARAM wParam, LPARAM lParam) {
    return Deliver(CallWndRet, code, wParam, lParam);
}

} // namespace WTL
