/*
 * Works out the balloon's geometry from sizes and points alone, with no window, drawing or stored
 * state. The anchor's quadrant decides which side the stem is on, and the stem, client and themed
 * calculations all depend on it, so one layout pass must use the same quadrant throughout. The
 * stem's tip then ties the window to the anchor in PositionFor, while PlaceHeader and ClientSize
 * deal with what goes inside.
 */
#include "controls/BalloonLayout.h"

#include <algorithm>

using OWL::TPoint;
using OWL::TRect;
using OWL::TSize;

namespace BalloonLayout {

// Numbers the quarters counter-clockwise from the upper right: 0 upper right, 1 upper left, 2
// lower left, 3 lower right. A point on a middle line counts as right or lower. In a work area
// from (0, 0) to (1920, 1040), the anchor (960, 519) gives 0 and (959, 520) gives 2.
int Quadrant(const TPoint& anchor, const TRect& workArea) {
    int middleX = workArea.left + (workArea.right - workArea.left) / 2;
    int middleY = workArea.top + (workArea.bottom - workArea.top) / 2;
    bool lower = anchor.y >= middleY;
    bool right = anchor.x >= middleX;
    if (!lower)
        return right ? 0 : 1;
    return right ? 3 : 2;
}

Stem StemFor(int quadrant, int width, int height) {
    // The stem sits at one or three quarters of the free width; points[1] is the tip. With q = 50
    // in quadrant 0, the x values are 150, 170 and 170 before clamping.
    int q = (width - StemWidth) / 4;
    Stem stem{};
    switch (quadrant) {
    case 0:
        stem.points[0] = {3 * q, 21};
        stem.points[1] = {3 * q + 20, 1};
        stem.points[2] = {3 * q + 20, 21};
        break;
    case 1:
        stem.points[0] = {q + 20, 21};
        stem.points[1] = {q, 1};
        stem.points[2] = {q, 21};
        break;
    case 2:
        stem.points[0] = {q + 20, height - 22};
        stem.points[1] = {q, height - 2};
        stem.points[2] = {q, height - 22};
        break;
    default:
        stem.points[0] = {3 * q, height - 22};
        stem.points[1] = {3 * q + 20, height - 2};
        stem.points[2] = {3 * q + 20, height - 22};
        break;
    }
    // The inner max keeps the upper bound from falling below Margin in a very narrow balloon,
    // since std::clamp needs ordered bounds.
    for (TPoint& point : stem.points)
        point.x = std::clamp<LONG>(point.x, Margin, std::max(Margin, width - Margin));
    stem.body =
        StemAbove(quadrant) ? TRect(0, StemHeight, width, height) : TRect(0, 0, width, height - StemHeight);
    return stem;
}

Position PositionFor(const TPoint& anchor, const TPoint& tip, int width, int height, const TRect& workArea) {
    int x = anchor.x - tip.x;
    int y = anchor.y - tip.y;
    int shift = 0;
    if (x < workArea.left)
        shift = workArea.left - x;
    else if (x + width >= workArea.right)
        shift = -(x + width - workArea.right);
    x += shift;
    if (y + StemHeight < workArea.top)
        y += workArea.top - y - StemHeight;
    else if (y - StemHeight + height >= workArea.bottom)
        y -= y - StemHeight + height - workArea.bottom;
    // The tip moves against the shift, so it still meets the anchor horizontally. With anchor x
    // 990, tip x 150, width 200 and a right edge of 1000, x goes from 840 to 800 and the tip from
    // 150 to 190. Vertically, an overhang of up to StemHeight is tolerated and the tip is not
    // adjusted.
    return {x, y, int(tip.x) - shift};
}

TRect ClientRect(const TRect& window, int quadrant) {
    TRect client = window.InflatedBy(-Margin, -Margin);
    if (StemAbove(quadrant))
        client.top += StemHeight;
    else
        client.bottom -= StemHeight;
    // A window too small for its margins and stem gives an empty rectangle, not an inverted one.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

int StemState(int quadrant) {
    static const int states[4] = {3, 1, 6, 4};
    return states[quadrant & 3];
}

ThemedGeometry ThemedGeometryFor(int quadrant, const TPoint& tip, const TSize& stemSize, int width,
                                 int height) {
    bool above = StemAbove(quadrant);
    int top = above ? tip.y : tip.y - StemHeight;
    // In quadrants 1 and 2 the tip is on the stem's left edge, otherwise on its right, matching
    // StemFor.
    int left = (quadrant == 1 || quadrant == 2) ? tip.x : tip.x - stemSize.cx;
    TRect stem(TPoint(left, top), stemSize);
    TRect body = above ? TRect(0, stemSize.cy, width, height) : TRect(0, 0, width, height - stemSize.cy);
    return {stem, body, quadrant};
}

Header PlaceHeader(const HeaderParts& parts, const TRect& client) {
    Header header{};
    TRect text = client;
    int width = 0, height = 0;
    bool before = false;
    if (parts.icon.cx > 0) {
        if (parts.layout & 0x0002) {
            header.icon = TRect(TPoint(client.right - parts.icon.cx, client.top), parts.icon);
            text.right -= parts.icon.cx + Gap;
        } else {
            header.icon = TRect(client.TopLeft(), parts.icon);
            if (parts.layout & 0x0001)
                text.left = client.left + parts.icon.cx + Gap;
        }
        width += parts.icon.cx;
        height = std::max<int>(height, parts.icon.cy);
        before = true;
    }
    // Placed within what the icon left of the text area, so on the same side the button lies
    // inward of the icon.
    if (parts.closeButton.cx > 0) {
        if (parts.layout & 0x1000) {
            header.closeButton = TRect(TPoint(text.left, client.top), parts.closeButton);
            text.left += parts.closeButton.cx + Gap;
        } else {
            header.closeButton =
                TRect(TPoint(text.right - parts.closeButton.cx, client.top), parts.closeButton);
            text.right = header.closeButton.left - Gap;
        }
        width += parts.closeButton.cx;
        height = std::max<int>(height, parts.closeButton.cy);
        before = true;
    }
    if (parts.title.cx > 0 || parts.title.cy > 0) {
        width += (before ? Gap : 0) + parts.title.cx;
        height = std::max<int>(height, parts.title.cy);
    }
    text.bottom = text.top + height;
    header.title = text;
    // Summed from the parts alone, so the size does not depend on the client rectangle passed in.
    header.size = {width, height};
    return header;
}

TSize ClientSize(const TSize& header, const TSize& content) {
    return {std::max(header.cx, content.cx), header.cy + content.cy + Gap};
}

} // namespace BalloonLayout
