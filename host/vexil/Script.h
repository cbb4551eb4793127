// Scripted runs: one step a line, run on the host's GUI thread. The step table is open: each part of
// the host adds the steps it serves.
//
// The steps are run from the thread's message loop, one per message, once the messages that earlier
// steps caused have been handled. So a step that opens a modal dialog or a message loop of its own (other
// than the run step's) does not hold up the script: the following steps run inside that loop, as a user
// goes on working in a dialog, and the script's end leaves every such loop (through WM_QUIT).
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class HostClock;
class MessageBoxAnswerer;

class Script {
public:
    // A step gets the words of its line, its name first; false makes the script stop with an error.
    using Step = std::function<bool(const std::vector<std::wstring>& words)>;

    Script(MessageBoxAnswerer& answerer, HostClock& clock);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    void AddStep(const std::wstring& name, Step step) { steps_[name] = std::move(step); }
    // "${name}" in a line is replaced by value before the line is split into words.
    void Define(const std::wstring& name, const std::wstring& value) { defines_[name] = value; }

    // The module whose dialogs the steps may work while the step that opened one is still at work (null:
    // any active window).
    void SetExtension(HMODULE extension) { extension_ = extension; }
    // The real time each step waits, its windows shown and working, before it runs (0: none).
    void SetPace(double seconds) { paceMilliseconds_ = static_cast<UINT>(seconds * 1000 + 0.5); }
    // Work that the steps wait for in real time, whatever the clock: a dialog that is still being answered
    // keeps the next step from running until it is done, as the person at the keyboard would wait.
    void SetBusy(std::function<bool()> busy) { busy_ = std::move(busy); }
    // Work that runs from the script's message loop before the first step, as the steps do (so that a
    // dialog it opens is worked by the steps).
    void SetPrologue(std::function<void()> prologue) { prologue_ = std::move(prologue); }
    // Loads the steps of a script file; false (with a message printed) when it cannot be read.
    bool Load(const std::wstring& path);
    // Runs every step in turn until the end, a failed step, "quit" or the end of the thread's message
    // loop (WM_QUIT); the result is the exit code.
    int Run();

    // Splits a line into words; double quotes group words and are removed.
    static std::vector<std::wstring> Words(const std::wstring& line);
    // "250ms", "5s", "2m", "1h", "3d" (a bare number is seconds); negative when the text is no duration.
    static double Seconds(const std::wstring& text);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::wstring Substitute(const std::wstring& line) const;
    void PostNextStep();
    bool ExtensionDialogActive() const;
    // The next step's turn; nested when a loop other than Run's handed it over.
    void OnNextStep(bool nested);
    // Runs the next step of the script; false when the script has ended (exitCode_ tells how).
    bool RunNextLine();

    MessageBoxAnswerer& answerer_;
    HostClock& clock_;
    std::map<std::wstring, Step> steps_;
    std::map<std::wstring, std::wstring> defines_;
    std::vector<std::wstring> lines_;
    std::function<void()> prologue_;
    std::function<bool()> busy_;
    size_t nextLine_ = 0;
    bool quit_ = false;
    bool finished_ = false;
    bool quitPosted_ = false;
    bool inRunLoop_ = false;
    int stepDepth_ = 0;
    HMODULE extension_ = nullptr;
    bool nextPending_ = false;
    int exitCode_ = 0;
    int deferrals_ = 0;
    UINT paceMilliseconds_ = 0;
    // The step's wait for its pace is over.
    bool paced_ = false;
    // Receives the script's own messages, wherever the thread's messages are being handled.
    HWND window_ = nullptr;
};
