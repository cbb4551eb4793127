/*
 * Animates and paints a sweeping block on top of a gauge control. A timer tick advances the motion
 * state and invalidates the bar, and painting turns the head and tail of that state into pixels.
 * The visual style draws trough and block if its data opens and the trough succeeds; otherwise a
 * sunken border, colour bands and background fills take its place. A disabled bar ignores ticks
 * and leaves the painting inside its trough to the base gauge.
 */
#include "controls/CylonProgressBar.h"
#include "controls/CylonGradient.h"
#include "controls/UxThemeDLL.h"
#include "owl/Brush.h"
#include "owl/UIBorder.h"
#include "owl/WindowEvents.h"
#include "utility/SystemVersionInfo.h"

#include <algorithm>

using OWL::TRect;
using ZELLinkingUtils::UxThemeDLL;

namespace ZELControls {

namespace {
constexpr int BarPart = 1;
constexpr int ChunkPart = 3;
constexpr UINT FlatSunkenEdges = 0x600F;

// The block's margin inside a themed trough.
int ThemedInset() {
    const OSVERSIONINFOW& version = SystemVersionInfo::Get().version;
    // NT version 5.1 is Windows XP, which gets a margin of 3; Vista and later get 1, anything else
    // 0.
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion == 5 &&
        version.dwMinorVersion == 1)
        return 3;
    return SystemVersionInfo::Get().IsVistaOrLater() ? 1 : 0;
}

// Theme data for one paint, closed with the object.
class PaintTheme {
public:
    explicit PaintTheme(HWND window) : theme_(UxThemeDLL::OpenThemeData(window, L"PROGRESS")) {}
    ~PaintTheme() {
        if (theme_)
            UxThemeDLL::CloseThemeData(theme_);
    }
    // A copy would close the same theme handle a second time.
    PaintTheme(const PaintTheme&) = delete;
    PaintTheme& operator=(const PaintTheme&) = delete;
    HTHEME Get() const { return theme_; }

private:
    HTHEME theme_;
};
} // namespace

DEFINE_RESPONSE_TABLE1(ZELCylonProgressBar, TGauge) = {
    EV_WM_PAINT,
    EV_WM_TIMER,
    END_RESPONSE_TABLE,
};

ZELCylonProgressBar::ZELCylonProgressBar(OWL::TWindow* parent, OWL::TColor background)
    : TGauge(parent, ControlId), background_(background) {}

void ZELCylonProgressBar::Animate(bool run) {
    if (run) {
        // The identifier is kept because stopping the timer needs it.
        timerId_ = SetTimer(1, interval_);
        running_ = true;
    } else {
        KillTimer(timerId_);
        running_ = false;
    }
}

void ZELCylonProgressBar::Reset() {
    motion_.Reset();
    if (GetHandle())
        Invalidate(true);
}

// The timer stops in both cases, so a bar that has just been enabled stands still until Animate is
// called again.
bool ZELCylonProgressBar::EnableWindow(bool enable) {
    KillTimer(timerId_);
    running_ = false;
    Reset();
    return TGauge::EnableWindow(enable);
}

void ZELCylonProgressBar::EvTimer(UINT) {
    // KillTimer does not remove a WM_TIMER that is already queued, so a tick can still arrive
    // after the bar was disabled.
    if (!IsWindowEnabled())
        return;
    motion_.Advance();
    // The block is drawn where the motion stands when the bar is painted.
    InvalidateUnlessAsked(false);
}

void ZELCylonProgressBar::Paint(OWL::TDC& dc, bool erase, TRect& rect) {
    PaintTheme theme(GetHandle());
    TRect bar = GetClientRect();
    // A trough that the theme cannot draw gives the classic bar, trough and block alike.
    const bool themed =
        theme.Get() && SUCCEEDED(UxThemeDLL::DrawThemeBackground(theme.Get(), dc, BarPart, 1, &bar));
    if (!themed)
        bar = OWL::TUIBorder(bar, OWL::TUIBorder::Sunken, FlatSunkenEdges).Paint(dc);

    if (!IsWindowEnabled()) {
        TGauge::Paint(dc, erase, rect);
        return;
    }
    // The range is the divisor below and must not be 0.
    const int range = std::max(motion_.range, 1);
    // With range 100, a right edge of 200 and the tail at 25, tailX is 50.
    const int tailX = int(double(motion_.tail) * bar.right / range);
    const int headX = int(double(motion_.head) * bar.right / range);
    // Going backward the head is the left end and the tail the right one, so the two change places
    // to keep left before right.
    TRect block(motion_.backward ? headX : tailX, bar.top, motion_.backward ? tailX : headX, bar.bottom);
    block.left = std::max(block.left, bar.left);
    block.right = std::min(block.right, bar.right);
    if (themed) {
        const int inset = ThemedInset();
        block.Inflate(-inset, -inset);
    }
    PaintBlock(dc, block, themed);
    if (!themed) {
        // Filling just the strips on either side leaves the block's own pixels alone instead of
        // painting them twice.
        OWL::TBrush brush(background_);
        if (block.left > bar.left)
            dc.FillRect(TRect(bar.left, bar.top, block.left, bar.bottom), brush);
        // At the start the block's right end is 0, which can lie left of the trough's inner edge;
        // the fill must not begin on the border.
        if (block.right < bar.right)
            dc.FillRect(TRect(std::max(block.right, bar.left), bar.top, bar.right, bar.bottom), brush);
    }
}

void ZELCylonProgressBar::PaintBlock(OWL::TDC& dc, const TRect& block, bool themed) {
    if (themed) {
        PaintTheme theme(GetHandle());
        // Going forward, the chunk is left out while the head is below 3; going backward it is
        // drawn at any position.
        if (theme.Get() && (motion_.head >= 3 || motion_.backward))
            UxThemeDLL::DrawThemeBackground(theme.Get(), dc, ChunkPart, 1, &block);
        return;
    }
    if (block.IsEmpty())
        return;
    for (const GradientBand& band :
         GradientBands(block.left, block.Width(), LeftEndColour(), RightEndColour())) {
        OWL::TBrush brush(band.colour);
        dc.FillRect(TRect(band.left, block.top, band.right, block.bottom), brush);
    }
}

} // namespace ZELControls
