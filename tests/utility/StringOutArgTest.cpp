// Texts that come back from a callee: interface and BSTR out-parameters, and copies of foreign strings.
#include "tests/utility/ForeignString.h"
#include "tests/utility/StringProbe.h"
#include "utility/StringOutArg.h"

#include <gtest/gtest.h>

#include <stdexcept>

using ZEL::IZELString;
using ZEL::String;

namespace {

// A callee that hands out an interface with a reference, as a host method does.
HRESULT HandOut(IZELString* text, IZELString** out) {
    // The reference added here belongs to the receiver, which has to keep or release it.
    if (text)
        text->AddRef();
    *out = text;
    return S_OK;
}

TEST(StringOutArg, ANullResultGivesTheEmptyString) {
    String s(L"old");
    // StringOut makes a temporary that lives until the end of this statement. Its ending step then
    // moves the result into s, so s may be read from the next statement on.
    HandOut(nullptr, ZEL::StringOut(s));
    EXPECT_TRUE(SharesEmptyBody(s));
}

// Both Strings share one body at first, and OutArg gives up the share of s, which leaves one
// reference. The slot has to be null, or a callee that writes nothing would leave an old pointer
// to be taken over.
TEST(StringOutArg, TheOldBodyIsReleasedAndTheSlotNulledBeforeTheCall) {
    String other(L"old");
    String s(other);
    IZELString** slot = s.OutArg();
    EXPECT_EQ(RefsOf(other), 1);
    EXPECT_EQ(*slot, nullptr);
    s.EndOutArg();
    EXPECT_TRUE(SharesEmptyBody(s)) << "a callee that stores nothing leaves the empty String";
}

TEST(StringOutArg, OwnBodyIsTakenOverWithItsReference) {
    String source(L"own text");
    String s;
    // The body is one of String's own, so s points at the same characters. The second reference is
    // the one HandOut added, not a further one.
    HandOut(source.Interface(), ZEL::StringOut(s));
    EXPECT_EQ(s.c_str(), source.c_str());
    EXPECT_EQ(RefsOf(source), 2);
}

TEST(StringOutArg, AForeignStringIsCopiedAndReleased) {
    ForeignString foreign(L"foreign text");
    String s;
    // HandOut raises the count to 2. The text is copied, and the handed-out reference must then be
    // given up, which brings the count back to 1.
    HandOut(&foreign, ZEL::StringOut(s));
    EXPECT_EQ(UnitsOf(s), L"foreign text");
    EXPECT_EQ(foreign.refs, 1);
}

// Unwinding destroys the temporary, so a result stored before the throw is still taken over.
// Without that, the foreign reference and the BSTR would leak.
TEST(StringOutArg, TheEndingStepRunsWhenAnExceptionLeavesTheCall) {
    ForeignString foreign(L"stored before the throw");
    String s(L"old");
    auto throwing = [&foreign](IZELString** out) {
        HandOut(&foreign, out);
        throw std::runtime_error("callee failed");
    };
    EXPECT_THROW(throwing(ZEL::StringOut(s)), std::runtime_error);
    EXPECT_EQ(foreign.refs, 1);
    EXPECT_EQ(UnitsOf(s), L"stored before the throw");

    String b;
    auto throwingBstr = [](BSTR* out) {
        *out = SysAllocString(L"bstr before the throw");
        throw std::runtime_error("callee failed");
    };
    EXPECT_THROW(throwingBstr(ZEL::BstrOut(b)), std::runtime_error);
    EXPECT_EQ(UnitsOf(b), L"bstr before the throw");
}

struct AdoptCase {
    const char* name;
    const wchar_t* units; // null: a null BSTR
    UINT count;
    std::wstring text;
    int capacity;
};

class AdoptBstr : public testing::TestWithParam<AdoptCase> {};

// Storing through ClearForOutArg plays the part of the callee, and AdoptBSTR is the ending step.
// The length comes from the BSTR, so an inner NUL stays in the text, while a NUL as last unit
// becomes the terminator.
TEST_P(AdoptBstr, KeepsATrailingNulAsTheTerminator) {
    const AdoptCase& c = GetParam();
    String s(L"old");
    *s.ClearForOutArg() = c.units ? SysAllocStringLen(c.units, c.count) : nullptr;
    s.AdoptBSTR();
    EXPECT_EQ(UnitsOf(s), c.text);
    EXPECT_EQ(s[s.Length()], L'\0');
    // The capacity counts the terminator and is at least 16. Twenty units without a final NUL need
    // 21; nineteen characters and a NUL fit in 20.
    EXPECT_EQ(s.Capacity(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdoptBstr,
    testing::Values(AdoptCase{"Null", nullptr, 0, L"", 16}, AdoptCase{"Plain", L"abc", 3, L"abc", 16},
                    AdoptCase{"LastUnitNul", L"ab\0", 3, L"ab", 16}, AdoptCase{"ZeroLength", L"", 0, L"", 16},
                    AdoptCase{"InnerNul", L"a\0b", 3, std::wstring(L"a\0b", 3), 16},
                    AdoptCase{"Long", L"0123456789abcdefghij", 20, L"0123456789abcdefghij", 21},
                    AdoptCase{"LongEndingInNul", L"0123456789abcdefghi\0", 20, L"0123456789abcdefghi", 20}),
    [](const auto& info) { return info.param.name; });

// Unlike the out-parameter path, constructing from an interface copies even String's own bodies.
// The source keeps its count of 1, since the pointer is just borrowed.
TEST(StringForeignCopy, CopiesEveryImplementationOwnBodiesIncluded) {
    String own(L"own");
    String copied(own.Interface());
    EXPECT_EQ(UnitsOf(copied), L"own");
    EXPECT_NE(copied.c_str(), own.c_str());
    EXPECT_EQ(RefsOf(own), 1);

    ForeignString foreign(L"wide text");
    String copy(&foreign);
    EXPECT_EQ(UnitsOf(copy), L"wide text");
    EXPECT_EQ(foreign.refs, 1) << "the caller keeps its reference";
}

// Kind 2 stands for wide text and 1 for narrow; the two flags make the matching calls of the
// foreign string fail.
struct ForeignCase {
    const char* name;
    LONG kind;
    bool failWideCopy;
    bool failLengthAndKind;
    std::wstring text;
    std::wstring expected;
    int capacity;
};

class ForeignCopy : public testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignCopy, ReadsWideOrNarrowText) {
    const ForeignCase& c = GetParam();
    ForeignString foreign(c.text);
    foreign.textKind = c.kind;
    foreign.failWideCopy = c.failWideCopy;
    foreign.failLengthAndKind = c.failLengthAndKind;
    String s(&foreign);
    EXPECT_EQ(UnitsOf(s), c.expected);
    EXPECT_EQ(s.Capacity(), c.capacity);
}

// When the wide copy fails, the narrow text is used instead. Without length and kind nothing can
// be read, so "unread" gives an empty String. Twenty characters and their terminator make the
// capacity 21.
INSTANTIATE_TEST_SUITE_P(Cases, ForeignCopy,
                         testing::Values(ForeignCase{"Wide", 2, false, false, L"wide", L"wide", 16},
                                         ForeignCase{"WideLong", 2, false, false, L"0123456789abcdefghij",
                                                     L"0123456789abcdefghij", 21},
                                         ForeignCase{"WideCopyFailsThenNarrow", 2, true, false, L"fallback",
                                                     L"fallback", 16},
                                         ForeignCase{"Narrow", 1, false, false, L"narrow", L"narrow", 16},
                                         ForeignCase{"Empty", 2, false, false, L"", L"", 16},
                                         ForeignCase{"NoLength", 2, false, true, L"unread", L"", 16}),
                         [](const auto& info) { return info.param.name; });

} // namespace
