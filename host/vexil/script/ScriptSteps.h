// The script steps that the host's services serve, added to a script's step table.
#pragma once

#include <windows.h>

#include <string>

class FileDialogAnswerer;
class HostServices;
class Script;

// new, open, save, close, set, sample, stop, comment, show.
void AddDocumentSteps(Script& script, HostServices& services);
// attach, fault.
void AddDeviceSteps(Script& script, HostServices& services);
// click, type, read: the controls of the extension's windows (those made with the extension module's
// instance; any of the thread's windows when extension is null).
void AddControlSteps(Script& script, HMODULE extension);
// snapshot: a PNG of the extension's topmost window, or of a control in it.
void AddSnapshotStep(Script& script, HMODULE extension);
// setting, clock, time, progress, and set for the host itself ("set host ...").
void AddHostSteps(Script& script, HostServices& services);

// answer-file, which answers the next file dialog or folder browser.
void AddFileDialogStep(Script& script, FileDialogAnswerer& answerer);

// "set host KEY VALUE": busy on|off, option.GROUP.NUMBER on|off. False (with an error printed) otherwise.
bool SetHostKey(HostServices& services, const std::wstring& key, const std::wstring& value);
