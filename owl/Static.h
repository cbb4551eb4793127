// A static text, icon or picture control.
#pragma once

#include "owl/Control.h"

#include <string>

namespace OWL {

class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int id, const wchar_t* title, int x, int y, int w, int h, UINT textLimit = 0,
            TModule* module = nullptr);
    TStatic(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);

    // A status panel sets its lines every second, and each text given to or read from the window system
    // is a call into it. So the object knows its window's text (read once when the window is set up, and
    // taken from every WM_SETTEXT that reaches the window), a text the window has already is not set
    // again, and a new one is kept by the object until anything but a reading of the text reaches the
    // window: its painting shows it, and GetWindowText and WM_GETTEXT answer it at once.
    void SetText(const wchar_t* text);
    std::wstring GetText() const { return GetWindowText(); }
    void Clear() { SetText(L""); }
    UINT GetTextLimit() const { return textLimit_; }

protected:
    const wchar_t* GetClassName() override { return L"STATIC"; }
    void SetupWindow() override;
    // True for a window whose text also changes without a WM_SETTEXT, so that the object cannot know it.
    virtual bool TextChangesUnseen() const { return false; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // The text kept gets to the window as SetWindowText would have given it.
    void GiveKeptText();

    UINT textLimit_;
    // Title holds a text that the window does not have yet.
    bool textKept_ = false;
    // The text the window has, as far as its own WM_SETTEXT messages tell.
    std::wstring windowText_;
};

} // namespace OWL
