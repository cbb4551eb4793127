// Points, sizes and rectangles in device or screen pixels.
#pragma once

#include <windows.h>

namespace OWL {

// Adds functions but no data to POINT, so its address can be passed where Win32 expects a POINT.
struct TPoint : POINT {
    constexpr TPoint() : POINT{0, 0} {}
    constexpr TPoint(int px, int py) : POINT{px, py} {}
    constexpr TPoint(const POINT& p) : POINT(p) {}

    constexpr TPoint OffsetBy(int dx, int dy) const { return {int(x) + dx, int(y) + dy}; }
    constexpr TPoint operator+(const TPoint& p) const { return {int(x + p.x), int(y + p.y)}; }
    constexpr TPoint operator-(const TPoint& p) const { return {int(x - p.x), int(y - p.y)}; }
    constexpr bool operator==(const TPoint& p) const { return x == p.x && y == p.y; }
};

struct TSize : SIZE {
    constexpr TSize() : SIZE{0, 0} {}
    constexpr TSize(int dx, int dy) : SIZE{dx, dy} {}
    constexpr TSize(const SIZE& s) : SIZE(s) {}

    constexpr bool operator==(const TSize& s) const { return cx == s.cx && cy == s.cy; }
};

// The right and bottom edges lie just outside the rectangle, as GDI expects, so the width is
// simply right minus left.
struct TRect : RECT {
    constexpr TRect() : RECT{0, 0, 0, 0} {}
    constexpr TRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr TRect(const RECT& r) : RECT(r) {}
    // An origin of (10, 20) with an extent of (30, 40) gives the edges 10, 20, 40, 60.
    constexpr TRect(const TPoint& origin, const TSize& extent)
        : RECT{origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy} {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr TSize Size() const { return {Width(), Height()}; }
    constexpr TPoint TopLeft() const { return {int(left), int(top)}; }
    constexpr TPoint BottomRight() const { return {int(right), int(bottom)}; }
    // Inverted edges count as empty too, not just equal ones.
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // A rectangle of 0, 0, 10, 10 contains (9, 9) but not (10, 10), so adjoining rectangles share
    // no point.
    constexpr bool Contains(const TPoint& p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    constexpr TRect OffsetBy(int dx, int dy) const {
        return {int(left) + dx, int(top) + dy, int(right) + dx, int(bottom) + dy};
    }
    // Negative amounts shrink: 0, 0, 10, 10 by -2 gives 2, 2, 8, 8. By -6 the edges cross, giving
    // 6, 6, 4, 4, which IsEmpty reports as empty.
    constexpr TRect InflatedBy(int dx, int dy) const {
        return {int(left) - dx, int(top) - dy, int(right) + dx, int(bottom) + dy};
    }
    // Changes the rectangle in place, unlike OffsetBy, which returns a new one.
    constexpr TRect& Offset(int dx, int dy) { return *this = OffsetBy(dx, dy); }
    constexpr TRect& Inflate(int dx, int dy) { return *this = InflatedBy(dx, dy); }
    // Keeps the size: 10, 20, 40, 60 moved to (0, 0) is offset by -10, -20 and becomes 0, 0, 30,
    // 40.
    constexpr TRect& MoveTo(int x, int y) { return Offset(x - int(left), y - int(top)); }

    constexpr bool operator==(const TRect& r) const {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
};

} // namespace OWL
