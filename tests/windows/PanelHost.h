// The status panel as the host shows it, in the test's own process: the stand-in framework and host
// application registered as the host registers them, the host's documents on its virtual clock, and the
// global schedule object with the module's real windows. The host's events reach the global object as
// its event map would pass them on.
#pragma once

#include "host/boxes/MessageBoxAnswerer.h"
#include "host/boxes/Utf8.h"
#include "host/vexil/HostServices.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/Clock.h"
#include "windows/VexilHoroMiniwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class PanelHost : public testing::Test {
protected:
    PanelHost();
    ~PanelHost() override;

    // A new host document, opened into the schedule's slots.
    DataDocument* NewDocument();
    // The current record: record seconds every interval seconds over the documents numbered from 0.
    VexilHorolan::ScheduleSettings& Plan(double recordSeconds, double everySeconds, std::vector<int> used);
    // Opens the panel as the "Horolan Panel" command does; null when none opened.
    VexilHorolan::VexilHoroMiniwin* OpenPanel();
    VexilHorolan::VexilHoroMiniwin* Panel() const;
    HWND PanelWindow() const;
    // The panel's visible control with that id, clicked as a user would.
    void Click(int id);
    // Whether the panel's window has its one-second timer; the timer starts its second anew.
    bool TimerIsSet() const;
    // The host runs a second at a time, and the panel gets a WM_TIMER of its timer after each while the
    // timer is set. The timer's real seconds never come: every call starts them anew.
    void RunSeconds(int seconds);
    // Handles the messages waiting for this thread.
    static void Pump();
    std::wstring Text(int id) const;
    bool IsVisible(int id) const;
    bool IsEnabled(int id) const;
    // The visible window with the class and id, or null.
    HWND Control(int id) const;

    static Application& App();
    static HWND MainWindow();
    static HostServices& Services();

    // Boxes as "<caption>: <text>", help requests and modal brackets as the host prints them.
    std::vector<std::string> boxes;
    std::vector<std::string> printed;
    std::unique_ptr<VexilHorolan::VexilHoroGlobal> global;
    std::vector<DataDocument*> documents;

private:
    class Events final : public DocumentEvents {
    public:
        explicit Events(PanelHost& host) : host_(host) {}
        void RecordingStopped(DataDocument&, LONG) override;
        void Closed(DataDocument& document) override;

    private:
        PanelHost& host_;
    } events_{*this};

    ZEL::ClockFunction previousClock_;

protected:
    MessageBoxAnswerer answerer{[this](const MessageBoxAnswerer::Box& box) {
        boxes.push_back(Utf8(box.caption) + ": " + Utf8(box.text));
    }};
};
