// A window's remembered rectangle in screen coordinates, kept inside the work area of a monitor.
#pragma once

#include "owl/Geometry.h"

#include <windows.h>

namespace ZEL {
class BinOStream;
class BinIStream;
} // namespace ZEL

class WindowPlacement {
public:
    // The last binary read met a short stream or a wrong end marker.
    bool Corrupt = false;
    OWL::TRect Rect;
    // Rect holds a saved placement.
    bool Valid = false;

    // Records the window's rectangle, clamped to its work area.
    void Save(HWND window);
    // Puts the window back where it was saved when it still has the saved size; otherwise centres it on
    // its monitor's work area and records that place.
    void Restore(HWND window);
    // Moves the window to the clamped rectangle without activating it.
    void Apply(HWND window);

    bool IsValid() const { return Valid; }
    OWL::TRect GetRect() const;
    void SetRect(const RECT& rect);
};

// The binary record: version 1, valid flag, then top, left, bottom, right when valid, then the end marker
// 0x309, as 32-bit little-endian words. Writing and reading work on the stream's buffer and its state:
// a transfer that comes short sets the fail state, and nothing is transferred while the state is not good.
ZEL::BinOStream& operator<<(ZEL::BinOStream& stream, const WindowPlacement& placement);
// A short record leaves the placement not valid; a wrong end marker marks it corrupt. Never throws.
ZEL::BinIStream& operator>>(ZEL::BinIStream& stream, WindowPlacement& placement);
