// Vexil.exe: the stand-in host. It brings up the framework, loads the Horolan extension and then runs a
// script or, without one, its main window until it is closed.
#include "host/boxes/FileDialogAnswerer.h"
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/vexil/CommandLine.h"
#include "host/vexil/Host.h"
#include "host/vexil/MenuStep.h"
#include "host/vexil/Script.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/clock/HostClock.h"
#include "host/vexil/script/ScriptSteps.h"

#include <windows.h>

#include <cmath>

namespace {

// Virtual time starts at the real time, in whole seconds.
void UseVirtualTime() {
    ULONGLONG now = HostClock::Instance().Now();
    HostClock::Instance().UseVirtualTime(now - now % HostClock::UnitsPerSecond);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    CommandLine line = CommandLine::Parse(argc, argv);
    if (!line.error.empty()) {
        Transcript::Line("error: " + Utf8(line.error));
        Transcript::Line("usage: Vexil.exe [--clock real|virtual] [--script FILE] [--define NAME=VALUE]... "
                         "[--pace DURATION] [--answer yes|no|cancel|ok|retry]... [--profile NAME] [--trace] "
                         "[--decline-registration] [--decline-notice] [FILE...]");
        return 2;
    }

    MessageBoxAnswerer answerer;
    for (int answer : line.answers)
        answerer.Queue(answer);

    if (line.virtualClock)
        UseVirtualTime();
    Host host(line);
    if (!host.Start() || !host.LoadExtension())
        return 1;
    HostClock& clock = HostClock::Instance();
    if (line.script.empty()) {
        host.OpenFiles();
        clock.Run(INFINITY);
        return 0;
    }
    // A scripted run has no person to choose files.
    FileDialogAnswerer fileAnswerer;
    Script script(answerer, clock);
    // The files are opened as the script begins, so that the steps work a dialog that opening one shows.
    script.SetPrologue([&host] { host.OpenFiles(); });
    script.SetExtension(host.Extension());
    script.SetPace(line.paceSeconds);
    script.SetBusy(FileDialogAnswerer::Answering);
    AddDocumentSteps(script, host.Services());
    AddDeviceSteps(script, host.Services());
    AddHostSteps(script, host.Services());
    AddFileDialogStep(script, fileAnswerer);
    for (const auto& [name, value] : line.defines)
        script.Define(name, value);
    AddMenuStep(script, host.MainWindow());
    AddControlSteps(script, host.Extension());
    AddSnapshotStep(script, host.Extension());
    return script.Load(line.script) ? script.Run() : 1;
}
