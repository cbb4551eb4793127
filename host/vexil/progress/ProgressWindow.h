// A progress window: a text, a percentage bar and a Stop button. It closes when its last reference goes.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrProgress.h"

#include <string>

class ProgressService;

class ProgressWindow final : public ZEL::HeapObject<IKYRProgressWindow> {
public:
    enum : int { TextId = 100, BarId = 101, ButtonId = IDCANCEL };

    ProgressWindow(ProgressService& service, HWND owner, const std::wstring& title, const std::wstring& text);

    // Clicks the Stop button, as a user would.
    void PressStop();
    HWND Handle() const { return window_; }

    HRESULT STDMETHODCALLTYPE SetText(ZEL::IZELString* text) override;
    HRESULT STDMETHODCALLTYPE SetButtonText(LONG button, ZEL::IZELString* text) override;
    HRESULT STDMETHODCALLTYPE SetPercent(LONG percent) override;

private:
    ~ProgressWindow() override;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    ProgressService& service_;
    std::wstring title_;
    HWND window_ = nullptr;
    bool stopped_ = false;
    LONG percent_ = 0;
};
