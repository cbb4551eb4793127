// The status panel as the schedule core uses it. The panels of the schedule windows implement it; the
// hardware-type proxy owns the one that is open.
#pragma once

#include "utility/String.h"

namespace VexilHorolan {

class OwnedBase;

// Where a proxy keeps its panel: the panel's owned part, and how many proxies share the holder.
struct PanelHolder {
    OwnedBase* panel = nullptr;
    int count = 1;
};

// The part of a panel that its holder points at. When the panel is destroyed, by its proxy or because
// the user closed its window, the holder is told and the proxy sees the panel as gone.
class OwnedBase {
public:
    OwnedBase() = default;
    OwnedBase(const OwnedBase&) = delete;
    OwnedBase& operator=(const OwnedBase&) = delete;
    virtual ~OwnedBase() { Detach(); }

    // Lets go of the holder without destroying the panel: the proxy sees it as gone.
    void Detach() {
        if (holder)
            holder->panel = nullptr;
        holder = nullptr;
    }

    PanelHolder* holder = nullptr;
};

// Every operation answers true.
class PanelWindow : public OwnedBase {
public:
    // The stopped flag that ShowStopped sets and ShowRunning clears.
    virtual bool IsStopped(bool& stopped) = 0;
    // The Start/Stop button in its stopped or running form, the Settings button enabled or disabled.
    virtual bool ShowStopped() = 0;
    virtual bool ShowRunning() = 0;
    // The idle display for the global object's running state.
    virtual bool ResetStatus() = 0;
    // A countdown below 0 shows that the panel is checking whether sampling can start.
    virtual bool UpdateStatus(double countdownSeconds, double elapsedSeconds, double recordSeconds,
                              bool windowed, bool fifth) = 0;
    virtual bool SetStatusText(const ZEL::String& text) = 0;
    // 0 hides the progress gauge; other values show it, clamped to 0 to 100.
    virtual bool SetProgress(int percent) = 0;
    // The 0-based transmitters of the rotation; only the pod's panel shows them.
    virtual bool ShowTransmitters(int count, const int* transmitters) = 0;
    virtual bool RefreshTxBattery(int transmitter) = 0;
    virtual bool Redraw() = 0;
    // Starts the one-second timer (id 1) and the keep-awake request.
    virtual bool OnScheduleStarted() = 0;
    // Kills the timer and withdraws the keep-awake request when the host allows it.
    virtual bool OnScheduleStopped() = 0;

    // The panel's window.
    virtual bool CreatePanelWindow() = 0;
    virtual void ShowPanelWindow(int showCommand) = 0;
    virtual void DestroyPanelWindow(int result) = 0;
    virtual void InvalidatePanelWindow(bool erase) = 0;
};

} // namespace VexilHorolan
