// Vexil.exe: the stand-in host. It brings up the framework, loads the Horolan extension and then runs a
// script or, without one, its main window until it is closed.
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/vexil/CommandLine.h"
#include "host/vexil/Host.h"
#include "host/vexil/MenuStep.h"
#include "host/vexil/Script.h"
#include "host/vexil/Transcript.h"

#include <windows.h>

namespace {

int RunMainWindow() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    CommandLine line = CommandLine::Parse(argc, argv);
    if (!line.error.empty()) {
        Transcript::Line("error: " + Utf8(line.error));
        Transcript::Line("usage: Vexil.exe [--script FILE] [--answer yes|no|cancel|ok|retry]... [--trace] "
                         "[--decline-registration] [--decline-notice] [FILE...]");
        return 2;
    }

    MessageBoxAnswerer answerer;
    for (int answer : line.answers)
        answerer.Queue(answer);

    Host host(line);
    if (!host.Start() || !host.LoadExtension())
        return 1;

    if (line.script.empty())
        return RunMainWindow();
    Script script(answerer);
    AddMenuStep(script, host.MainWindow());
    return script.Load(line.script) ? script.Run() : 1;
}
