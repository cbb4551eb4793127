// KYRKeyAccel: the keyboard shortcut of a command: Windows accelerator flags and a key, with the text shown
// in menus (such as Ctrl+Shift+F5) and a stream record. A key of 0 means no shortcut.
#pragma once

#include "utility/String.h"

#include <windows.h>

namespace ZEL {
class BinIStream;
class BinOStream;
} // namespace ZEL

class KYRKeyAccel {
public:
    // The host's string ids of the key names of Delete, Left and Right.
    static constexpr UINT DeleteKeyTextId = 18210;
    static constexpr UINT LeftKeyTextId = 18211;
    static constexpr UINT RightKeyTextId = 18212;

    KYRKeyAccel() = default;
    // Ctrl with the key.
    explicit KYRKeyAccel(unsigned key) : flags_(FCONTROL), key_(key) {}
    // Ctrl with the character, sign-extended.
    explicit KYRKeyAccel(char c) : flags_(FCONTROL), key_(static_cast<unsigned>(static_cast<int>(c))) {}
    // Flags from the low 16 bits, the key from the high 16 bits.
    static KYRKeyAccel FromPacked(DWORD packed);
    static KYRKeyAccel FromAccel(const ACCEL& accel);

    unsigned Flags() const { return flags_; }
    unsigned Key() const { return key_; }
    bool IsCtrl() const { return flags_ & FCONTROL; }
    bool IsShift() const { return flags_ & FSHIFT; }
    bool IsAlt() const { return flags_ & FALT; }
    bool IsFunctionKey() const { return key_ >= VK_F1 && key_ <= VK_F12; }

    bool operator==(const KYRKeyAccel& other) const { return flags_ == other.flags_ && key_ == other.key_; }
    bool operator!=(const KYRKeyAccel& other) const { return !(*this == other); }

    // The menu text; empty for no key unless evenWithoutKey, which still shows the modifiers.
    ZEL::String ToText(bool evenWithoutKey) const;

    // The record: a 16-bit format (1; absent from streams of format version 8 and below), the flags and the
    // key. Format 0 and the streams without the field hold the old layout, which is converted.
    HRESULT Read(ZEL::BinIStream& in);
    HRESULT Write(ZEL::BinOStream& out) const;

    // n in decimal.
    static const wchar_t* NumberText(int n, wchar_t (&buffer)[8]);

private:
    KYRKeyAccel(unsigned flags, unsigned key) : flags_(flags), key_(key) {}
    static KYRKeyAccel FromOldLayout(unsigned flags, unsigned key);

    unsigned flags_ = 0;
    unsigned key_ = 0;
};
