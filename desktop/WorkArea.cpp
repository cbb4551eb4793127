/*
 * Finds the work area for a rectangle and moves rectangles into it by plain arithmetic, keeping
 * their size. The functions that take a work area ask the system nothing; the others look it up
 * first and then hand over to them.
 */
#include "desktop/WorkArea.h"
#include "desktop/MultiMonitorDLL.h"

using OWL::TRect;
using ZELLinkingUtils::MultiMonitorDLL;

void GetNearestWorkArea(const RECT& rect, RECT& workArea) {
    MONITORINFO info{};
    // The system rejects the structure unless its size is filled in before the call.
    info.cbSize = sizeof info;
    // Without the multi-monitor functions the answer is FALSE, and the primary monitor's work area
    // is used.
    if (MultiMonitorDLL::GetMonitorInfoW(MultiMonitorDLL::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST),
                                         &info))
        workArea = info.rcWork;
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
}

TRect PlacedOnScreen(const TRect& rect) {
    if (MultiMonitorDLL::IsAvailable()) {
        if (MultiMonitorDLL::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL))
            return rect;
        RECT workArea{};
        GetNearestWorkArea(rect, workArea);
        return RecentredIn(rect, workArea);
    }
    // Without the functions there is one screen: the rectangle must overlap it.
    if (rect.right > 0 && rect.bottom > 0 && rect.left < GetSystemMetrics(SM_CXSCREEN) &&
        rect.top < GetSystemMetrics(SM_CYSCREEN))
        return rect;
    RECT primary{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0);
    return RecentredIn(rect, primary);
}

void ClampToWorkArea(RECT& rect) {
    RECT workArea{};
    GetNearestWorkArea(rect, workArea);
    rect = ClampedTo(rect, workArea);
}

TRect ClampedTo(const TRect& rect, const TRect& workArea) {
    TRect result = rect;
    // The top and left steps come last so that they win for an oversized rectangle: 2000 wide at
    // left 100 in a work area from 0 to 1920, it moves to -80, then back to 0.
    if (result.bottom > workArea.bottom)
        result.Offset(0, workArea.bottom - result.bottom);
    if (result.right > workArea.right)
        result.Offset(workArea.right - result.right, 0);
    if (result.top < workArea.top)
        result.Offset(0, workArea.top - result.top);
    if (result.left < workArea.left)
        result.Offset(workArea.left - result.left, 0);
    return result;
}

TRect CentredOn(const TRect& rect, const TRect& reference) {
    // Halving separately can differ by one from RecentredIn: a width of 51 in 0 to 100 gives 50 -
    // 25 = 25 here, but 49 / 2 = 24 there.
    int x = (reference.left + reference.right) / 2 - rect.Width() / 2;
    int y = (reference.top + reference.bottom) / 2 - rect.Height() / 2;
    return TRect(OWL::TPoint(x, y), rect.Size());
}

TRect CentredIn(const TRect& rect, const TRect& workArea) {
    return ClampedTo(CentredOn(rect, workArea), workArea);
}

TRect RecentredIn(const TRect& rect, const TRect& workArea) {
    int x = (workArea.left + workArea.right - rect.Width()) / 2;
    int y = (workArea.top + workArea.bottom - rect.Height()) / 2;
    return TRect(OWL::TPoint(x, y), rect.Size());
}
