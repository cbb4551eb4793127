/*
 * Remembers a window's rectangle, puts the window back there, and stores the rectangle as a binary
 * record. Rectangles pass through the work-area clamp both when they are set and when they are
 * read, because the monitors may have changed in between. The record goes word by word through two
 * helpers that do nothing once the stream has failed, so a run of transfers needs just one state
 * check at its end.
 */
#include "desktop/WindowPlacement.h"
#include "desktop/WorkArea.h"
#include "utility/BinIStream.h"
#include "utility/BinOStream.h"

#include <cstdint>

using OWL::TRect;

namespace {

constexpr uint32_t RecordVersion = 1;
constexpr uint32_t EndMarker = 0x309;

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

void WriteWord(ZEL::BinStream& stream, uint32_t value) {
    if (!stream.Good())
        return;
    // Lowest byte first, whatever the machine's own order: 0x309 goes out as 09 03 00 00.
    char bytes[4] = {char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF),
                     char(value >> 24)};
    if (!stream.Buffer() || stream.Buffer()->sputn(bytes, 4) != 4)
        stream.SetFail();
}

uint32_t ReadWord(ZEL::BinStream& stream) {
    if (!stream.Good())
        return 0;
    unsigned char bytes[4] = {};
    if (!stream.Buffer() || stream.Buffer()->sgetn(reinterpret_cast<char*>(bytes), 4) != 4) {
        stream.SetFail();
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
    // Clamping moves a rectangle but keeps its size, so this comparison sees the saved size even
    // when the work area has changed.
    if (!Valid || GetRect().Size() != current.Size()) {
        RECT workArea{};
        GetNearestWorkArea(current, workArea);
        SetRect(CentredIn(current, workArea));
    }
    // Apply reads Rect, so the centred place has to be recorded before this call.
    Apply(window);
}

void WindowPlacement::Apply(HWND window) {
    TRect rect = GetRect();
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

TRect WindowPlacement::GetRect() const {
    return Clamped(Rect);
}

void WindowPlacement::SetRect(const RECT& rect) {
    Rect = Clamped(rect);
    Valid = true;
}

ZEL::BinOStream& operator<<(ZEL::BinOStream& stream, const WindowPlacement& placement) {
    WriteWord(stream, RecordVersion);
    WriteWord(stream, placement.Valid ? 1 : 0);
    if (placement.Valid) {
        TRect rect = placement.GetRect();
        // Coordinates left of or above the primary monitor are negative; the casts keep their
        // bits, so -8 travels as 0xFFFFFFF8 and is read back as -8.
        WriteWord(stream, static_cast<uint32_t>(rect.top));
        WriteWord(stream, static_cast<uint32_t>(rect.left));
        WriteWord(stream, static_cast<uint32_t>(rect.bottom));
        WriteWord(stream, static_cast<uint32_t>(rect.right));
    }
    WriteWord(stream, EndMarker);
    return stream;
}

ZEL::BinIStream& operator>>(ZEL::BinIStream& stream, WindowPlacement& placement) {
    placement.Corrupt = false;
    uint32_t version = ReadWord(stream);
    if (!stream.Good()) {
        placement.Corrupt = true;
        placement.Valid = false;
        return stream;
    }
    // Another version leaves Rect and Valid as they were, and the words after it stay unread.
    if (version != RecordVersion)
        return stream;
    bool valid = ReadWord(stream) != 0;
    // Read into a local first, so that a stream ending halfway cannot leave a half-filled Rect.
    RECT rect{};
    if (valid) {
        rect.top = static_cast<LONG>(ReadWord(stream));
        rect.left = static_cast<LONG>(ReadWord(stream));
        rect.bottom = static_cast<LONG>(ReadWord(stream));
        rect.right = static_cast<LONG>(ReadWord(stream));
    }
    uint32_t marker = ReadWord(stream);
    // A record that came short is not taken, whatever part of it was read.
    if (!stream.Good()) {
        placement.Corrupt = true;
        placement.Valid = false;
        return stream;
    }
    // A wrong marker sets Corrupt alone; the four coordinates arrived and are still taken.
    placement.Corrupt = marker != EndMarker;
    if (valid)
        placement.SetRect(rect);
    return stream;
}
