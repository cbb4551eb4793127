// The panel host with the pod: a simulated pod on a document's recording unit, the pod proxy serving the
// schedule, and the battery buttons clicked and ticked as the user and their timers would.
#pragma once

#include "host/vexil/devices/SimulatedPod.h"
#include "tests/windows/PanelHost.h"
#include "windows/BatteryButton.h"

class PodHost : public PanelHost {
protected:
    // A pod on input 0 of the document's recording unit, its transmitter on and REMOTE high.
    static SimulatedPod* AttachPod(DataDocument* document, LONG input = 0);
    // The pod proxy serves the schedule.
    void UsePod();
    // A press and a release in the button, as the mouse gives them.
    static void Press(HWND button);
    // The button's test timer is set; it is taken away so that only Tick drives the test.
    static bool TakeTestTimer(HWND button);
    // Half a second of the host's clock and one tick of the button's test timer, count times.
    void Tick(VexilHorolan::BatteryButton& button, int count = 1);
    // The balloons shown now.
    static int BalloonCount();
    static void CloseBalloons();
};
