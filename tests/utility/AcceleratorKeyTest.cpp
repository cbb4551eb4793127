/*
 * Checks the accelerator key class: its display text, its packed form and queries, and its stream
 * record, including older layouts that are converted on reading. Most expected values are built
 * through Accel, while the old records are compared by flags and key separately. The stream tests
 * read the header before the record, in the order in which the bytes lie.
 */
#include "framework/KeyAccel.h"
#include "utility/BinIStream.h"
#include "utility/BinOStream.h"
#include "utility/StrStreamBuf.h"

#include "tests/utility/ByteImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes the length from the string itself, so a stray null inside it would show up in the
// comparison.
std::wstring Text(const ZEL::String& s) {
    return std::wstring(s.c_str(), s.Length());
}

// Packs the flags into the low 16 bits and the key into the high 16, so neither may need more than
// 16 bits here.
KYRKeyAccel Accel(unsigned flags, unsigned key) {
    return KYRKeyAccel::FromPacked(flags | key << 16);
}

struct TextCase {
    const char* name;
    unsigned flags;
    unsigned key;
    // Whether modifiers are shown when the key is 0: FALT alone gives "Alt+" with it and an empty
    // text without.
    bool evenWithoutKey;
    const wchar_t* text;
};

class AcceleratorText : public testing::TestWithParam<TextCase> {};

TEST_P(AcceleratorText, ShowsTheModifiersThenTheKey) {
    const TextCase& c = GetParam();
    EXPECT_EQ(Text(Accel(c.flags, c.key).ToText(c.evenWithoutKey)), c.text);
}

// The modifiers appear as Ctrl, Shift, Alt whatever the order of the flags. Codes 3 and 26 show as
// the letters C and Z, their places in the alphabet. The "FromTheHost" cases lack FVIRTKEY, yet
// the key is still named as a virtual key.
INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorText,
    testing::Values(
        TextCase{"FunctionKey", FCONTROL | FSHIFT, VK_F5, false, L"Ctrl+Shift+F5"},
        TextCase{"AllModifiers", FVIRTKEY | FALT | FSHIFT | FCONTROL, VK_F12, false, L"Ctrl+Shift+Alt+F12"},
        TextCase{"NoKey", FALT, 0, false, L""}, TextCase{"NoKeyEvenWithout", FALT, 0, true, L"Alt+"},
        TextCase{"Nothing", 0, 0, true, L""}, TextCase{"ControlCode", FCONTROL, 3, false, L"Ctrl+C"},
        TextCase{"ControlCodeZ", 0, 26, false, L"Z"}, TextCase{"Character", FSHIFT, 'Q', false, L"Shift+Q"},
        TextCase{"Digit", FCONTROL, '7', false, L"Ctrl+7"},
        TextCase{"DeleteFromTheHost", FCONTROL, VK_DELETE, false, L"Ctrl+Delete"},
        TextCase{"LeftFromTheHost", FALT, VK_LEFT, false, L"Alt+Left"},
        TextCase{"RightFromTheHost", 0, VK_RIGHT, false, L"Right"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KYRKeyAccel, ConstructionAndQueries) {
    EXPECT_EQ(KYRKeyAccel(), Accel(0, 0));
    EXPECT_EQ(KYRKeyAccel(0x41u), Accel(FCONTROL, 0x41));
    // Where char is signed, '\xE9' is negative and is sign-extended, so the key fills all 32 bits.
    EXPECT_EQ(KYRKeyAccel('\xE9').Key(), 0xFFFFFFE9u);
    EXPECT_EQ(KYRKeyAccel('S').Flags(), static_cast<unsigned>(FCONTROL));
    // 0x15 is FALT (0x10), FSHIFT (0x04) and FVIRTKEY (0x01); the key 0x75 is VK_F6.
    KYRKeyAccel packed = KYRKeyAccel::FromPacked(0x00750015);
    EXPECT_EQ(packed.Flags(), 0x15u);
    EXPECT_EQ(packed.Key(), 0x75u);
    EXPECT_TRUE(packed.IsAlt() && packed.IsShift() && !packed.IsCtrl() && packed.IsFunctionKey());
    // The command id 100 has no part in the comparison, as Accel is given none.
    ACCEL accel{FVIRTKEY | FCONTROL, VK_F1, 100};
    EXPECT_EQ(KYRKeyAccel::FromAccel(accel), Accel(FVIRTKEY | FCONTROL, VK_F1));
    EXPECT_TRUE(Accel(0, VK_F1).IsFunctionKey());
    EXPECT_FALSE(Accel(0, VK_F12 + 1).IsFunctionKey());
    EXPECT_FALSE(Accel(0, VK_F1 - 1).IsFunctionKey());
    EXPECT_NE(Accel(FCONTROL, 1), Accel(FSHIFT, 1));
    EXPECT_NE(Accel(FCONTROL, 1), Accel(FCONTROL, 2));
    // "-123456" takes 7 characters and the terminator, exactly the buffer; "12345678" would need
    // 9, and the result is empty.
    wchar_t buffer[8];
    EXPECT_STREQ(KYRKeyAccel::NumberText(-123456, buffer), L"-123456");
    EXPECT_STREQ(KYRKeyAccel::NumberText(12345678, buffer), L"");
}

TEST(KYRKeyAccel, RecordIsFormatFlagsAndKey) {
    std::stringbuf buffer;
    ZEL::BinOStream out(&buffer);
    out.WriteHeader();
    EXPECT_EQ(Accel(FVIRTKEY | FCONTROL, VK_F5).Write(out), S_OK);
    // After the header come a two-byte format of 1, the flags and the key.
    EXPECT_EQ(buffer.str(), Words({0x5513AAAA}) + Bytes({1, 0}) + Words({FVIRTKEY | FCONTROL, VK_F5}));

    auto read = ReadBuffer(buffer.str());
    ZEL::BinIStream in(&read);
    in.ReadHeader();
    KYRKeyAccel back;
    EXPECT_EQ(back.Read(in), S_OK);
    EXPECT_EQ(back, Accel(FVIRTKEY | FCONTROL, VK_F5));
}

// An image in an older layout, with the flags and key expected once it is converted.
struct OldRecord {
    const char* name;
    std::string image;
    unsigned flags;
    unsigned key;
};

class AcceleratorOldRecord : public testing::TestWithParam<OldRecord> {};

TEST_P(AcceleratorOldRecord, IsConvertedOnReading) {
    auto read = ReadBuffer(GetParam().image);
    ZEL::BinIStream in(&read);
    in.ReadHeader();
    KYRKeyAccel accel;
    EXPECT_EQ(accel.Read(in), S_OK);
    EXPECT_EQ(accel.Flags(), GetParam().flags);
    EXPECT_EQ(accel.Key(), GetParam().key);
}

// In the converted cases, bit 0x01 becomes FCONTROL, 0x02 FSHIFT and 0x04 FALT, and FVIRTKEY is
// added. With 0x08 the key is a function key's number, so 0x09 with 5 is Ctrl+F5; 0x10 marks a
// virtual key. Plain letters turn upper case. The 0x5508 and headerless images have no format
// field, and format 7 leaves flags and key untouched.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AcceleratorOldRecord,
    testing::Values(
        OldRecord{"Version8FunctionKey", Words({0x5508AAAA, 0x09, 5}), FVIRTKEY | FCONTROL, VK_F5},
        OldRecord{"HeaderlessStream", Words({0x01, 'b'}), FVIRTKEY | FCONTROL, 'B'},
        OldRecord{"FormatZeroVirtualKey", Words({0x5513AAAA}) + Bytes({0, 0}) + Words({0x12, VK_DELETE}),
                  FVIRTKEY | FSHIFT, VK_DELETE},
        OldRecord{"FormatZeroCharacter", Words({0x5513AAAA}) + Bytes({0, 0}) + Words({0x04, 'q'}),
                  FVIRTKEY | FALT, 'Q'},
        OldRecord{"WideCharacterStaysAsItIs", Words({0x5508AAAA, 0x02, 0x12345}), FVIRTKEY | FSHIFT, 0x12345},
        OldRecord{"OtherFormatIsTakenAsItIs", Words({0x5509AAAA}) + Bytes({7, 0}) + Words({0x0B, 'k'}), 0x0B,
                  'k'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KYRKeyAccel, ShortRecordFails) {
    // The data ends one byte into the flags.
    auto read = ReadBuffer(Words({0x5513AAAA}) + Bytes({1, 0, 8}));
    ZEL::BinIStream in(&read);
    in.ReadHeader();
    KYRKeyAccel accel;
    EXPECT_EQ(accel.Read(in), E_FAIL);
    // Four bytes can't hold the format, flags and key, so the write has to report the failure.
    char array[4];
    ZEL::basic_strstreambuf<char> fixed(array, sizeof array, array);
    ZEL::BinOStream out(&fixed);
    EXPECT_EQ(Accel(FCONTROL, 'A').Write(out), E_FAIL);
}

} // namespace
