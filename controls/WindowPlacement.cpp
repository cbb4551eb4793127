/*
 * Remembers a window's rectangle, puts the window back within a work area, and stores the
 * rectangle as a small binary record. Save and Restore work on a live window, while WritePlacement
 * and ReadPlacement move the same data through a stream buffer. The record holds a version, a
 * valid flag, then top, left, bottom and right if valid, and an end marker.
 */
#include "controls/WindowPlacement.h"
#include "controls/WorkArea.h"

#include <cstdint>

using OWL::TRect;

namespace {

constexpr uint32_t RecordVersion = 1;
constexpr uint32_t EndMarker = 0x309;
constexpr int ShortTransfer = 2;

TRect Clamped(const RECT& rect) {
    RECT clamped = rect;
    ClampToWorkArea(clamped);
    return clamped;
}

TRect WindowRect(HWND window) {
    TRect rect;
    GetWindowRect(window, &rect);
    return rect;
}

// A nonzero state is sticky: after the first failure later calls do nothing, so a caller can write
// a whole record and look at state once. Bytes go out lowest first, so 0x309 is stored as 09 03 00
// 00.
void WriteWord(std::streambuf* buffer, int& state, uint32_t value) {
    if (state != 0)
        return;
    char bytes[4] = {char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF),
                     char(value >> 24)};
    if (!buffer || buffer->sputn(bytes, 4) != 4)
        state = ShortTransfer;
}

uint32_t ReadWord(std::streambuf* buffer, int& state) {
    if (state != 0)
        return 0;
    unsigned char bytes[4] = {};
    if (!buffer || buffer->sgetn(reinterpret_cast<char*>(bytes), 4) != 4) {
        state = ShortTransfer;
        return 0;
    }
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

} // namespace

void WindowPlacement::Save(HWND window) {
    Corrupt = false;
    SetRect(WindowRect(window));
}

void WindowPlacement::Restore(HWND window) {
    Corrupt = false;
    TRect current = WindowRect(window);
    // A saved rectangle is used only for a window of the same size; otherwise the window is
    // centred at its current size.
    if (!Valid || GetRect().Size() != current.Size()) {
        RECT workArea{};
        GetNearestWorkArea(current, workArea);
        SetRect(CentredIn(current, workArea));
    }
    Apply(window);
}

void WindowPlacement::Apply(HWND window) {
    TRect rect = GetRect();
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Clamped again on reading, as the work area may have changed since the rectangle was stored.
TRect WindowPlacement::GetRect() const {
    return Clamped(Rect);
}

void WindowPlacement::SetRect(const RECT& rect) {
    Rect = Clamped(rect);
    Valid = true;
}

void WritePlacement(std::streambuf* buffer, int& state, const WindowPlacement& placement) {
    WriteWord(buffer, state, RecordVersion);
    WriteWord(buffer, state, placement.Valid ? 1 : 0);
    if (placement.Valid) {
        TRect rect = placement.GetRect();
        // A negative coordinate survives the cast: -8 is written as 0xFFFFFFF8 and read back as
        // -8.
        WriteWord(buffer, state, static_cast<uint32_t>(rect.top));
        WriteWord(buffer, state, static_cast<uint32_t>(rect.left));
        WriteWord(buffer, state, static_cast<uint32_t>(rect.bottom));
        WriteWord(buffer, state, static_cast<uint32_t>(rect.right));
    }
    WriteWord(buffer, state, EndMarker);
}

void ReadPlacement(std::streambuf* buffer, int& state, WindowPlacement& placement) {
    placement.Corrupt = false;
    uint32_t version = ReadWord(buffer, state);
    if (state != 0) {
        placement.Corrupt = true;
        placement.Valid = false;
        return;
    }
    // A different version leaves Valid and the rectangle as they were and the rest of the record
    // unread.
    if (version != RecordVersion)
        return;
    bool valid = ReadWord(buffer, state) != 0;
    RECT rect{};
    if (valid) {
        rect.top = static_cast<LONG>(ReadWord(buffer, state));
        rect.left = static_cast<LONG>(ReadWord(buffer, state));
        rect.bottom = static_cast<LONG>(ReadWord(buffer, state));
        rect.right = static_cast<LONG>(ReadWord(buffer, state));
    }
    uint32_t marker = ReadWord(buffer, state);
    bool shortRead = state != 0;
    placement.Corrupt = shortRead || marker != EndMarker;
    if (shortRead) {
        placement.Valid = false;
        return;
    }
    if (valid)
        placement.SetRect(rect);
}
