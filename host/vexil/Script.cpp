#include "host/vexil/Script.h"
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/clock/HostClock.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <fstream>
#include <sstream>

namespace {

const wchar_t* const WindowClass = L"VexilScript";
constexpr UINT NextStepMessage = WM_APP + 1;
constexpr UINT_PTR PaceTimer = 1;
constexpr UINT_PTR BusyTimer = 2;
constexpr UINT BusyPollMilliseconds = 20;
// How often a step waits for the messages before it to be handled.
constexpr int MostDeferrals = 64;
constexpr UINT SystemTimerMessage = 0x118;

// A posted message is waiting (timers aside, which come when they are due).
bool PostedMessagePending() {
    MSG message;
    const UINT flags = PM_NOREMOVE | PM_QS_POSTMESSAGE;
    return PeekMessageW(&message, nullptr, 0, WM_TIMER - 1, flags) ||
           PeekMessageW(&message, nullptr, WM_TIMER + 1, SystemTimerMessage - 1, flags) ||
           PeekMessageW(&message, nullptr, SystemTimerMessage + 1, UINT_MAX, flags);
}

} // namespace

Script::Script(MessageBoxAnswerer& answerer, HostClock& clock) : answerer_(answerer), clock_(clock) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = WindowClass;
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, WindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    steps_[L"quit"] = [this](const std::vector<std::wstring>&) {
        quit_ = true;
        return true;
    };
    steps_[L"answer"] = [this](const std::vector<std::wstring>& arguments) {
        int answer = arguments.size() == 2 ? MessageBoxAnswerer::AnswerFromWord(arguments[1]) : 0;
        if (answer)
            answerer_.Queue(answer);
        return answer != 0;
    };
    // The message loop runs and the clock advances; the end of the loop ends the script.
    steps_[L"run"] = [this](const std::vector<std::wstring>& arguments) {
        double seconds = arguments.size() == 2 ? Seconds(arguments[1]) : -1;
        if (seconds < 0)
            return false;
        const bool outer = inRunLoop_;
        inRunLoop_ = true;
        if (!clock_.Run(seconds))
            quit_ = true;
        inRunLoop_ = outer;
        return true;
    };
}

bool Script::Load(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file) {
        Transcript::Line("error: the script " + Utf8(path) + " cannot be read");
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    std::string bytes = content.str();
    int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);

    // ${script} is the folder that holds the script, so that a script can name the files beside it.
    wchar_t full[MAX_PATH];
    wchar_t* name = nullptr;
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, &name);
    if (length > 0 && length < MAX_PATH && name) {
        const std::wstring file = full;
        Define(L"script", file.substr(0, static_cast<size_t>(name - full) - 1));
    }

    std::wistringstream lines(text);
    for (std::wstring line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines_.push_back(line);
    }
    return true;
}

Script::~Script() {
    if (window_)
        DestroyWindow(window_);
}

LRESULT CALLBACK Script::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == NextStepMessage) {
        if (auto* script = reinterpret_cast<Script*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            script->OnNextStep(true);
        return 0;
    }
    if (message == WM_TIMER && (wParam == PaceTimer || wParam == BusyTimer)) {
        KillTimer(window, wParam);
        PostMessageW(window, NextStepMessage, 0, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int Script::Run() {
    nextLine_ = 0;
    quit_ = finished_ = nextPending_ = false;
    exitCode_ = 0;
    PostNextStep();
    MSG message;
    // After a quit of its own the loop goes on until the WM_QUIT has come back out of the inner loops.
    while (!(finished_ && !quitPosted_) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == window_ && message.message == NextStepMessage) {
            OnNextStep(false);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    finished_ = true;
    quitPosted_ = false;
    return exitCode_;
}

bool Script::ExtensionDialogActive() const {
    HWND active = GetActiveWindow();
    // A dialog that has ended is hidden until its loop returns: the steps wait for the loop to end.
    return active && IsWindowEnabled(active) && IsWindowVisible(active) &&
           (!extension_ ||
            reinterpret_cast<HMODULE>(GetWindowLongPtrW(active, GWLP_HINSTANCE)) == extension_);
}

void Script::PostNextStep() {
    PostMessageW(window_, NextStepMessage, 0, 0);
}

void Script::OnNextStep(bool nested) {
    if (finished_)
        return;
    // While a step is still at work, the next one runs only inside a dialog of the extension that the step
    // opened: not inside the run step's loop, nor inside a message box being answered.
    if (stepDepth_ > 0 && (inRunLoop_ || !ExtensionDialogActive())) {
        nextPending_ = true;
        return;
    }
    if (busy_ && busy_()) {
        SetTimer(window_, BusyTimer, BusyPollMilliseconds, nullptr);
        return;
    }
    if (deferrals_ < MostDeferrals && PostedMessagePending()) {
        ++deferrals_;
        PostNextStep();
        return;
    }
    deferrals_ = 0;
    if (paceMilliseconds_ && !paced_ && !prologue_) {
        paced_ = true;
        SetTimer(window_, PaceTimer, paceMilliseconds_, nullptr);
        return;
    }
    paced_ = false;
    // The next turn is posted first: when the step opens a loop of its own (a modal dialog), the steps
    // after it run inside that loop.
    PostNextStep();
    ++stepDepth_;
    bool more = true;
    if (prologue_) {
        std::function<void()> prologue = std::move(prologue_);
        prologue_ = nullptr;
        prologue();
    } else {
        more = RunNextLine();
    }
    --stepDepth_;
    if (nextPending_ && (stepDepth_ == 0 || ExtensionDialogActive())) {
        nextPending_ = false;
        PostNextStep();
    }
    if (more)
        return;
    finished_ = true;
    // A loop that a step started is still running: WM_QUIT ends it and every loop around it.
    if (nested) {
        quitPosted_ = true;
        PostQuitMessage(exitCode_);
    }
}

bool Script::RunNextLine() {
    while (nextLine_ < lines_.size()) {
        const std::wstring& line = lines_[nextLine_++];
        const std::string number = std::to_string(nextLine_);
        std::vector<std::wstring> words = Words(Substitute(line));
        if (words.empty() || words[0][0] == L'#')
            continue;
        Transcript::Line("> " + Utf8(line));
        auto step = steps_.find(words[0]);
        if (step == steps_.end()) {
            Transcript::Line("error: line " + number + ": unknown step " + Utf8(words[0]));
            exitCode_ = 2;
            return false;
        }
        if (!step->second(words)) {
            Transcript::Line("error: line " + number + ": the step failed");
            exitCode_ = 1;
            return false;
        }
        return !quit_;
    }
    return false;
}

std::vector<std::wstring> Script::Words(const std::wstring& line) {
    std::vector<std::wstring> words;
    std::wstring word;
    bool quoted = false, inWord = false;
    for (wchar_t c : line) {
        if (c == L'"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == L' ' || c == L'\t')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

double Script::Seconds(const std::wstring& text) {
    wchar_t* end = nullptr;
    double value = std::wcstod(text.c_str(), &end);
    if (end == text.c_str() || value < 0)
        return -1;
    std::wstring unit = end;
    if (unit.empty() || unit == L"s")
        return value;
    if (unit == L"ms")
        return value / 1000;
    if (unit == L"m")
        return value * 60;
    if (unit == L"h")
        return value * 3600;
    if (unit == L"d")
        return value * 86400;
    return -1;
}

std::wstring Script::Substitute(const std::wstring& line) const {
    std::wstring out = line;
    for (const auto& [name, value] : defines_) {
        std::wstring token = L"${" + name + L"}";
        for (size_t at = out.find(token); at != std::wstring::npos; at = out.find(token, at + value.size()))
            out.replace(at, token.size(), value);
    }
    return out;
}
