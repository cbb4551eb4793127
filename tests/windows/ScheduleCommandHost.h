// The settings dialog's file commands as a user meets them: the global object runs the real dialog over
// the host's documents in the test's own process; a test's body runs once inside the dialog's modal loop
// and clicks by control id, while the file dialogs and message boxes are answered as the stand-in host
// answers them.
#pragma once

#include "host/boxes/FileDialogAnswerer.h"
#include "tests/support/ChildProcess.h"
#include "tests/windows/PanelHost.h"

#include <functional>
#include <string>

class ScheduleCommandHost : public PanelHost {
public:
    // Inside a test's body: the dialog, and a click on its control (or its subpane's) with that id.
    static HWND Dialog();
    static HWND Item(int id);
    static void Click(int id);

protected:
    ScheduleCommandHost();
    ~ScheduleCommandHost() override;

    // A document saved as a file of the test's folder (or of folder), then taken into the schedule's
    // slots, as a data file the user opened. With records it holds one recorded run.
    DataDocument* SavedDocument(const std::wstring& name, bool records = false,
                                const std::wstring& folder = L"");
    // Selects the slots of the current record, as the settings dialog's rows show them.
    void Select(std::initializer_list<int> slots);
    // Runs the dialog through the global object; body runs once inside its modal loop, and a dialog still
    // open afterwards is cancelled.
    void RunDialog(std::function<void()> body);
    // The Stop button of the next progress window is pressed once it shows that percentage.
    void StopProgressAt(int percent);

    std::string Read(const std::wstring& path) const;
    bool Exists(const std::wstring& path) const;
    std::wstring In(const wchar_t* name) const { return files / name; }

    TempFolder files;
    std::vector<FileDialogAnswerer::Dialog> fileDialogs;
    FileDialogAnswerer fileAnswerer{
        [this](const FileDialogAnswerer::Dialog& d) { fileDialogs.push_back(d); }};

private:
    HHOOK progressHook_ = nullptr;
};
