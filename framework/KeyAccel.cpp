#include "framework/KeyAccel.h"

#include "utility/BinIStream.h"
#include "utility/BinOStream.h"

#include <cctype>
#include <cstdlib>

namespace {
// The format field first appeared in this stream format version.
constexpr long FormatFieldVersion = 9;
constexpr unsigned short CurrentFormat = 1;

// Flag and key bits of the old layout.
constexpr unsigned OldCtrl = 0x01;
constexpr unsigned OldShift = 0x02;
constexpr unsigned OldAlt = 0x04;
constexpr unsigned OldFunctionKey = 0x08;
constexpr unsigned OldVirtualKey = 0x10;
// The old function-key numbers count from 1: 1 is VK_F1.
constexpr unsigned OldFunctionKeyBase = VK_F1 - 1;

// A host text loaded once, with brand substitution, and kept until exit.
const ZEL::String& HostText(UINT id) {
    static const ZEL::String deleteKey(nullptr, KYRKeyAccel::DeleteKeyTextId, true);
    static const ZEL::String leftKey(nullptr, KYRKeyAccel::LeftKeyTextId, true);
    static const ZEL::String rightKey(nullptr, KYRKeyAccel::RightKeyTextId, true);
    return id == KYRKeyAccel::DeleteKeyTextId ? deleteKey
           : id == KYRKeyAccel::LeftKeyTextId ? leftKey
                                              : rightKey;
}
} // namespace

KYRKeyAccel KYRKeyAccel::FromPacked(DWORD packed) {
    return KYRKeyAccel(LOWORD(packed), HIWORD(packed));
}

KYRKeyAccel KYRKeyAccel::FromAccel(const ACCEL& accel) {
    return KYRKeyAccel(accel.fVirt, accel.key);
}

const wchar_t* KYRKeyAccel::NumberText(int n, wchar_t (&buffer)[8]) {
    if (_itow_s(n, buffer, 10) != 0)
        buffer[0] = L'\0';
    return buffer;
}

ZEL::String KYRKeyAccel::ToText(bool evenWithoutKey) const {
    ZEL::String text;
    if (!evenWithoutKey && key_ == 0)
        return text;
    if (IsCtrl())
        text.Append(L"Ctrl+");
    if (IsShift())
        text.Append(L"Shift+");
    if (IsAlt())
        text.Append(L"Alt+");
    if (key_ == 0)
        return text;
    if (IsFunctionKey()) {
        wchar_t number[8];
        text.Append(L'F');
        text.Append(NumberText(static_cast<int>(key_ - VK_F1 + 1), number));
    } else if (key_ == VK_DELETE) {
        text.Append(HostText(DeleteKeyTextId));
    } else if (key_ == VK_LEFT) {
        text.Append(HostText(LeftKeyTextId));
    } else if (key_ == VK_RIGHT) {
        text.Append(HostText(RightKeyTextId));
    } else if (key_ <= 26) {
        text.Append(static_cast<wchar_t>(key_ + 0x40));
    } else {
        text.Append(static_cast<wchar_t>(key_));
    }
    return text;
}

// Old flags become a virtual-key accelerator with the same modifiers. An old key is a function-key
// number, a virtual key, or a character, which is upper-cased when it is one of the 8-bit characters.
KYRKeyAccel KYRKeyAccel::FromOldLayout(unsigned flags, unsigned key) {
    unsigned converted = FVIRTKEY;
    if (flags & OldCtrl)
        converted |= FCONTROL;
    if (flags & OldShift)
        converted |= FSHIFT;
    if (flags & OldAlt)
        converted |= FALT;
    if (flags & OldFunctionKey)
        key += OldFunctionKeyBase;
    else if (!(flags & OldVirtualKey) && key <= 0xFF)
        key = static_cast<unsigned>(std::toupper(static_cast<int>(key)));
    return KYRKeyAccel(converted, key);
}

HRESULT KYRKeyAccel::Read(ZEL::BinIStream& in) {
    unsigned short format = in.Version() >= FormatFieldVersion ? in.Read16() : 0;
    unsigned flags = in.Read32();
    unsigned key = in.Read32();
    *this = format == 0 ? FromOldLayout(flags, key) : KYRKeyAccel(flags, key);
    return in.Good() ? S_OK : E_FAIL;
}

HRESULT KYRKeyAccel::Write(ZEL::BinOStream& out) const {
    unsigned short format = CurrentFormat;
    out.WriteRaw(&format, 2);
    out.WriteRaw(&flags_, 4);
    out.WriteRaw(&key_, 4);
    return out.Good() ? S_OK : E_FAIL;
}
