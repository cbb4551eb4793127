// The host's progress service: progress windows for the long operations of extensions. A script can
// press a window's Stop button, at once or, with no window open, at the next window's next report.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrProgress.h"

#include <functional>
#include <string>

class ProgressWindow;

class ProgressService final : public ZEL::HeapObject<IKYRProgressService> {
public:
    // owner: the host's main window; print takes the transcript lines.
    ProgressService(HWND owner, std::function<void(const std::string&)> print)
        : owner_(owner), print_(std::move(print)) {}

    // Presses the Stop button of the open window, or of the next one that reports.
    void PressStop();
    // A press waiting for a window; taken by the window that asks.
    bool TakePendingPress();
    void Closed(ProgressWindow* window);
    void Print(const std::string& line) const { print_(line); }

    HRESULT STDMETHODCALLTYPE CreateProgress(LONG reserved1, ZEL::IZELString* title, ZEL::IZELString* text,
                                             LONG reserved2, IKYRProgressWindow** window) override;

private:
    HWND owner_;
    std::function<void(const std::string&)> print_;
    ProgressWindow* open_ = nullptr;
    bool pendingPress_ = false;
};
