// Schedule windows of the test's own: panels and subpanes that write every call they get into a log, and
// the factory that makes them, installed for the life of the object.
#pragma once

#include "schedule/PanelWindow.h"
#include "schedule/ScheduleWindows.h"
#include "schedule/SubpaneWindow.h"
#include "schedule/VexilHoroGlobal.h"

#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

class FakePanel : public VexilHorolan::PanelWindow {
public:
    // global: the global object, whose running flag the idle display follows.
    FakePanel(CallLog& log, std::string name, const bool& logging,
              const VexilHorolan::VexilHoroGlobal& global)
        : log_(log), name_(std::move(name)), logging_(logging), global_(global) {}
    ~FakePanel() override { Note("deleted"); }

    bool IsStopped(bool& value) override {
        value = stopped;
        return Note("IsStopped");
    }
    bool ShowStopped() override {
        stopped = true;
        return Note("ShowStopped");
    }
    bool ShowRunning() override {
        stopped = false;
        return Note("ShowRunning");
    }
    bool ResetStatus() override {
        stopped = !global_.IsRunning();
        return Note("ResetStatus");
    }
    bool UpdateStatus(double countdown, double elapsed, double recording, bool windowed, bool) override;
    bool SetStatusText(const ZEL::String& text) override;
    bool SetProgress(int percent) override;
    bool ShowTransmitters(int count, const int* transmitters) override;
    bool RefreshTxBattery(int tx) override;
    bool Redraw() override { return Note("Redraw"); }
    bool OnScheduleStarted() override {
        timerRunning = true;
        return Note("OnScheduleStarted");
    }
    bool OnScheduleStopped() override {
        timerRunning = false;
        return Note("OnScheduleStopped");
    }
    bool CreatePanelWindow() override { return Note("Create"); }
    void ShowPanelWindow(int command) override { Note("Show " + std::to_string(command)); }
    void DestroyPanelWindow(int result) override { Note("Destroy " + std::to_string(result)); }
    void InvalidatePanelWindow(bool erase) override { Note(erase ? "Invalidate erase" : "Invalidate"); }

    bool stopped = true;
    // The one-second timer, from OnScheduleStarted to OnScheduleStopped.
    bool timerRunning = false;

private:
    bool Note(const std::string& call) {
        if (logging_)
            log_.push_back(name_ + ": " + call);
        return true;
    }
    // A call whose text costs its formatting, made only while the log is kept: the runner calls these
    // every second.
    template <class Text> bool NoteMade(Text text) {
        return !logging_ || Note(text());
    }

    CallLog& log_;
    std::string name_;
    const bool& logging_;
    const VexilHorolan::VexilHoroGlobal& global_;
};

class FakeSubpane : public VexilHorolan::SubpaneWindow {
public:
    FakeSubpane(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~FakeSubpane() override { log_.push_back(name_ + ": deleted"); }
    bool CreateSubpaneWindow() override {
        log_.push_back(name_ + ": Create");
        return true;
    }
    void MoveSubpaneWindow(const RECT& r, bool repaint) override;

private:
    CallLog& log_;
    std::string name_;
};

// Names its windows "<kind> panel <n>" and "<kind> subpane <n>", counting from 1.
class FakeWindows : public VexilHorolan::ScheduleWindows {
public:
    FakeWindows();
    ~FakeWindows();

    VexilHorolan::PanelWindow* NewStandardPanel(HWND, VexilHorolan::VexilHoroGlobal&, int resource,
                                                KYRId) override;
    VexilHorolan::PanelWindow* NewPodPanel(HWND, VexilHorolan::VexilHoroGlobal&, int resource,
                                           KYRId) override;
    VexilHorolan::SubpaneWindow* NewNoneSubpane(HWND, int resource, VexilHorolan::VexilHoroGlobal&,
                                                VexilHorolan::IHoroGlobalSettings*,
                                                VexilHorolan::HwTypeRecords*) override;
    VexilHorolan::SubpaneWindow* NewPodSubpane(HWND, int resource, VexilHorolan::VexilHoroGlobal&,
                                               VexilHorolan::IHoroGlobalSettings*,
                                               VexilHorolan::HwTypeRecords*) override;
    VexilHorolan::SubpaneWindow* NewStimSubpane(HWND, int resource, VexilHorolan::VexilHoroGlobal&,
                                                VexilHorolan::IHoroGlobalSettings*,
                                                VexilHorolan::HwTypeRecords*) override;
    int RunSettingsDialog(OWL::TWindow*, int, VexilHorolan::VexilHoroGlobal&, bool*, int*,
                          VexilHorolan::HwTypeRecords*) override {
        return IDCANCEL;
    }
    HRESULT CloseAllDocuments() override { return E_FAIL; }

    CallLog log;
    // Whether the panels write their calls into the log.
    bool logPanels = true;
    // The panel made last; null before the first.
    FakePanel* lastPanel = nullptr;

private:
    FakePanel* MakePanel(const std::string& kind, int resource, VexilHorolan::VexilHoroGlobal& global);
    FakeSubpane* MakeSubpane(const std::string& kind, int resource);

    int panels_ = 0;
    int subpanes_ = 0;
    VexilHorolan::ScheduleWindows* previous_;
};
