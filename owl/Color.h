// A colour value: an RGB colour, or a system colour resolved when it is read.
#pragma once

#include <windows.h>

namespace OWL {

class TColor {
public:
    constexpr TColor() : value_(0) {}
    constexpr TColor(COLORREF value) : value_(value) {}
    constexpr TColor(int r, int g, int b) : value_(RGB(r, g, b)) {}

    // A system colour (COLOR_3DFACE ...), as the system gives it now.
    static TColor System(int index) { return TColor(GetSysColor(index)); }
    static TColor Sys3dFace() { return System(COLOR_3DFACE); }
    static TColor Sys3dShadow() { return System(COLOR_3DSHADOW); }
    static TColor SysWindow() { return System(COLOR_WINDOW); }
    static TColor SysBtnText() { return System(COLOR_BTNTEXT); }
    static TColor SysGrayText() { return System(COLOR_GRAYTEXT); }

    static const TColor Black;
    static const TColor White;
    static const TColor LtGray;
    static const TColor Gray;

    constexpr int Red() const { return GetRValue(value_); }
    constexpr int Green() const { return GetGValue(value_); }
    constexpr int Blue() const { return GetBValue(value_); }
    constexpr operator COLORREF() const { return value_; }
    constexpr bool operator==(const TColor& other) const { return value_ == other.value_; }

private:
    COLORREF value_;
};

inline constexpr TColor TColor::Black{0, 0, 0};
inline constexpr TColor TColor::White{255, 255, 255};
inline constexpr TColor TColor::LtGray{192, 192, 192};
inline constexpr TColor TColor::Gray{128, 128, 128};

} // namespace OWL
