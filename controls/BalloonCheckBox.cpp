/*
 * Shows a help balloon when the mouse rests on a check box. The first move after entering asks for
 * a leave message, and a move beyond the tolerance restarts a one-shot timer; when that fires, the
 * balloon appears. Three flags carry the state between the handlers: tracking_ for a visit in
 * progress, shown_ once the timer has fired and clicked_ after a press. Leaving the control clears
 * them for the next visit.
 */
#include "controls/BalloonCheckBox.h"
#include "controls/BalloonHelp.h"
#include "controls/BalloonTextWrap.h"
#include "controls/HoverTolerance.h"
#include "owl/WindowEvents.h"

namespace ZELControls {

namespace {
constexpr UINT_PTR HoverTimer = 1;
constexpr unsigned ShowOptions = WTL::CBalloonHelp::DeleteThisOnClose | WTL::CBalloonHelp::CloseOnMouseMove;
} // namespace

DEFINE_RESPONSE_TABLE1(TBalloonCheckBox, TCheckBox) = {
    EV_WM_TIMER,
    EV_WM_MOUSEMOVE,
    OWL_RESPONSE_ENTRY(WM_LBUTTONDOWN, 0, 0, self_.EvPress()),
    OWL_RESPONSE_ENTRY(WM_MBUTTONDOWN, 0, 0, self_.EvPress()),
    OWL_RESPONSE_ENTRY(WM_RBUTTONDOWN, 0, 0, self_.EvPress()),
    OWL_RESPONSE_ENTRY(WM_KEYDOWN, 0, 0, self_.EvPress()),
    END_RESPONSE_TABLE,
};

TBalloonCheckBox::TBalloonCheckBox(OWL::TWindow* parent, int resourceId) : TCheckBox(parent, resourceId) {}

TBalloonCheckBox::TBalloonCheckBox(OWL::TWindow* parent, int id, const wchar_t* text, int x, int y, int w,
                                   int h, OWL::TGroupBox* group, OWL::TModule* module, const wchar_t* title,
                                   const wchar_t* content)
    : TCheckBox(parent, id, text, x, y, w, h, group, module), BalloonTitle(title ? title : L"Title"),
      BalloonContent(content ? content : L"Content") {}

void TBalloonCheckBox::SetBalloonText(bool enabled, const wchar_t* title, const wchar_t* content,
                                      int wrapWidth) {
    enabled_ = enabled;
    BalloonTitle = title ? title : L"Title";
    BalloonContent = content ? content : L"Content";
    if (wrapWidth > 0)
        BalloonContent = WrapBalloonText(BalloonContent, wrapWidth);
}

LRESULT TBalloonCheckBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A pending timer must go too, or the balloon would appear after the mouse has left.
    if (msg == WM_MOUSELEAVE) {
        tracking_ = false;
        shown_ = false;
        clicked_ = false;
        KillTimer(HoverTimer);
        return DefaultProcessing();
    }
    return TCheckBox::WindowProc(msg, wParam, lParam);
}

LRESULT TBalloonCheckBox::EvPress() {
    KillTimer(HoverTimer);
    shown_ = false;
    clicked_ = true;
    return DefaultProcessing();
}

void TBalloonCheckBox::EvMouseMove(UINT, const OWL::TPoint& point) {
    if (!tracking_) {
        // The request serves for one WM_MOUSELEAVE only, so it is made anew on each visit.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, GetHandle(), 0};
        TrackMouseEvent(&track);
        tracking_ = true;
        clicked_ = false;
    }
    if (MovedBeyond(lastPoint_, point, HoverTolerance)) {
        lastPoint_ = point;
        if (enabled_ && !clicked_) {
            // Before the first balloon, each real move starts the delay again. Once one has been
            // shown, a further move brings the next at once.
            if (!shown_)
                SetTimer(HoverTimer, Delay);
            else
                ShowBalloon();
        }
    }
    DefaultProcessing();
}

void TBalloonCheckBox::EvTimer(UINT id) {
    // Windows timers repeat until they are killed.
    KillTimer(id);
    shown_ = true;
    ShowBalloon();
}

void TBalloonCheckBox::ShowBalloon() {
    auto* balloon = new WTL::CBalloonHelp;
    const OWL::TRect rect = GetWindowRect();
    // The anchor is set before Create, which is passed no anchor and therefore keeps this one.
    balloon->SetAnchorPoint(rect.TopLeft().OffsetBy(7, 7));
    balloon->SetMouseTolerance(3);
    if (IconId)
        balloon->SetIconResource(IconId);
    // A balloon whose window cannot be made is deleted at once.
    if (!balloon->Create(GetHandle(), BalloonTitle.c_str(), BalloonContent.c_str(), nullptr,
                         Options | ShowOptions, nullptr, 0, WTL::CBalloonHelp::DefaultLayout))
        return;
    // Create stores its own timeout argument, so the owner's value has to be set after it.
    balloon->SetTimeout(BalloonTimeout);
}

} // namespace ZELControls
