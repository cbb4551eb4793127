// A check box that explains itself: resting the mouse on it shows a balloon with a title, a text and an
// icon. A click or a key press keeps the balloon away until the mouse has left.
#pragma once

#include "owl/CheckBox.h"

#include <string>

namespace ZELControls {

class TBalloonCheckBox : public OWL::TCheckBox {
public:
    // Attaches to the dialog's check box.
    TBalloonCheckBox(OWL::TWindow* parent, int resourceId);
    // Creates a check box; a null title or content gives "Title" and "Content".
    TBalloonCheckBox(OWL::TWindow* parent, int id, const wchar_t* text, int x, int y, int w, int h,
                     OWL::TGroupBox* group, OWL::TModule* module, const wchar_t* title,
                     const wchar_t* content);

    // The balloon's texts, with the content wrapped at a width when the width is above 0 (1 counts as 2).
    void SetBalloonText(bool enabled, const wchar_t* title, const wchar_t* content, int wrapWidth);
    void SetBalloonEnabled(bool enabled) { enabled_ = enabled; }
    void ShowBalloon();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Set by the owner right after construction.
    std::wstring BalloonTitle = L"Title";
    std::wstring BalloonContent = L"Content";
    UINT Delay = 750;
    // 0: no icon.
    UINT IconId = 32516;
    // The balloon's option bits; showing adds delete-on-close and close-on-move.
    unsigned Options = 0x4C38;
    // 0: the balloon stays until one of its options closes it.
    UINT BalloonTimeout = 0;

    bool IsBalloonEnabled() const { return enabled_; }

private:
    void EvMouseMove(UINT keys, const OWL::TPoint& point);
    LRESULT EvPress();
    void EvTimer(UINT id);

    bool enabled_ = true;
    bool tracking_ = false;
    bool shown_ = false;
    bool clicked_ = false;
    OWL::TPoint lastPoint_;

    DECLARE_RESPONSE_TABLE(TBalloonCheckBox);
};

} // namespace ZELControls
