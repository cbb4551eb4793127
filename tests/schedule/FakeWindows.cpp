/*
 * Replaces the schedule's windows with fakes that turn calls into lines of text for a test to
 * compare. Constructing FakeWindows installs it as the maker of windows and keeps the one it
 * displaced, which the destructor puts back, so nested instances have to end in reverse order. The
 * New methods drop the window handle and settings they are given and pass a kind and resource
 * number to MakePanel or MakeSubpane, which name the fake, log its making and return it.
 */
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/FakeWindows.h"

#include <sstream>

// The values 10, 2.5 and 0 with windowed set read "UpdateStatus 10 2.5 0 windowed". The last
// argument leaves no trace in the text.
bool FakePanel::UpdateStatus(double countdown, double elapsed, double recording, bool windowed, bool) {
    return NoteMade([&] {
        std::ostringstream call;
        call << "UpdateStatus " << countdown << " " << elapsed << " " << recording
             << (windowed ? " windowed" : "");
        return call.str();
    });
}

bool FakePanel::SetStatusText(const ZEL::String& text) {
    const std::wstring wide = text.c_str();
    // Copies character by character with no encoding step, so expected texts should keep to ASCII.
    return Note("SetStatusText " + std::string(wide.begin(), wide.end()));
}

bool FakePanel::SetProgress(int percent) {
    return NoteMade([&] { return "SetProgress " + std::to_string(percent); });
}

// Two transmitters 3 and 7 give "ShowTransmitters 3 7". With a count of 0 the array is not read
// and the bare name is logged.
bool FakePanel::ShowTransmitters(int count, const int* transmitters) {
    std::string call = "ShowTransmitters";
    for (int i = 0; i < count; ++i)
        call += " " + std::to_string(transmitters[i]);
    return Note(call);
}

bool FakePanel::RefreshTxBattery(int tx) {
    return NoteMade([&] { return "RefreshTxBattery " + std::to_string(tx); });
}

void FakeSubpane::MoveSubpaneWindow(const RECT& r, bool repaint) {
    std::ostringstream call;
    // The four numbers are the edges of the rectangle, not its width and height.
    call << name_ << ": Move " << r.left << " " << r.top << " " << r.right << " " << r.bottom
         << (repaint ? " repaint" : "");
    log_.push_back(call.str());
}

FakeWindows::FakeWindows() : previous_(VexilHorolan::InstallScheduleWindows(this)) {}

FakeWindows::~FakeWindows() {
    VexilHorolan::InstallScheduleWindows(previous_);
}

FakePanel* FakeWindows::MakePanel(const std::string& kind, int resource,
                                  VexilHorolan::VexilHoroGlobal& global) {
    // One counter serves all kinds of panel: a standard panel followed by a pod panel gives
    // "standard panel 1" and "pod panel 2". Subpanes are numbered by a counter of their own.
    const std::string name = kind + " panel " + std::to_string(++panels_);
    log.push_back("new " + name + " from " + std::to_string(resource));
    // Always the newest panel. It is a plain pointer, to be used only while that panel lives.
    lastPanel = new FakePanel(log, name, logPanels, global);
    return lastPanel;
}

FakeSubpane* FakeWindows::MakeSubpane(const std::string& kind, int resource) {
    const std::string name = kind + " subpane " + std::to_string(++subpanes_);
    log.push_back("new " + name + " from " + std::to_string(resource));
    return new FakeSubpane(log, name);
}

VexilHorolan::PanelWindow* FakeWindows::NewStandardPanel(HWND, VexilHorolan::VexilHoroGlobal& global,
                                                         int resource, KYRId) {
    return MakePanel("standard", resource, global);
}

VexilHorolan::PanelWindow* FakeWindows::NewPodPanel(HWND, VexilHorolan::VexilHoroGlobal& global, int resource,
                                                    KYRId) {
    return MakePanel("pod", resource, global);
}

VexilHorolan::SubpaneWindow* FakeWindows::NewNoneSubpane(HWND, int resource, VexilHorolan::VexilHoroGlobal&,
                                                         VexilHorolan::IHoroGlobalSettings*,
                                                         VexilHorolan::HwTypeRecords*) {
    return MakeSubpane("none", resource);
}

VexilHorolan::SubpaneWindow* FakeWindows::NewPodSubpane(HWND, int resource, VexilHorolan::VexilHoroGlobal&,
                                                        VexilHorolan::IHoroGlobalSettings*,
                                                        VexilHorolan::HwTypeRecords*) {
    return MakeSubpane("pod", resource);
}

VexilHorolan::SubpaneWindow* FakeWindows::NewStimSubpane(HWND, int resource, VexilHorolan::VexilHoroGlobal&,
                                                         VexilHorolan::IHoroGlobalSettings*,
                                                         VexilHorolan::HwTypeRecords*) {
    return MakeSubpane("stim", resource);
}
