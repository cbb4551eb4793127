/*
 * Plays the user and the timers for the battery buttons. Once TakeTestTimer has removed the real
 * timer, a battery test advances only through Tick, so its length is counted in ticks and does not
 * depend on the machine.
 */
#include "tests/windows/PodHost.h"
#include "host/vexil/devices/RecordingUnit.h"
#include "schedule/HwTypeSettings.h"

using namespace VexilHorolan;

SimulatedPod* PodHost::AttachPod(DataDocument* document, LONG input) {
    SimulatedPod* pod = document->Unit().AttachPod(input);
    const BYTE on = 0xFC;
    pod->Write(SimulatedPod::ControlRegister, 1, &on);
    return pod;
}

void PodHost::UsePod() {
    global->SetHwKind(HwPod);
    global->SetHwTypeJNPod(global->Records());
}

void PodHost::Press(HWND button) {
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
}

bool PodHost::TakeTestTimer(HWND button) {
    return KillTimer(button, BatteryButton::TestTimerId) != 0;
}

// The clock moves before each tick, so seven ticks bring the button to 3.5 s.
void PodHost::Tick(BatteryButton& button, int count) {
    for (int i = 0; i < count; ++i) {
        Services().Clock().Run(0.5);
        SendMessageW(button.GetHandle(), WM_TIMER, BatteryButton::TestTimerId, 0);
    }
}

int PodHost::BalloonCount() {
    int count = 0;
    for (HWND balloon = FindWindowExW(nullptr, nullptr, L"XPBalloonHelp", nullptr); balloon;
         balloon = FindWindowExW(nullptr, balloon, L"XPBalloonHelp", nullptr))
        ++count;
    return count;
}

// Searches from the start each time, since the window just found is gone; ends when none is left.
void PodHost::CloseBalloons() {
    while (HWND balloon = FindWindowW(L"XPBalloonHelp", nullptr))
        DestroyWindow(balloon);
}
