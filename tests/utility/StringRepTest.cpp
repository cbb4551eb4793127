// The string body as a COM object: its binary layout and the operations of its interface.
#include "tests/utility/ForeignString.h"
#include "tests/utility/StringProbe.h"

#include <gtest/gtest.h>

#include <cstring>

using ZEL::IZELString;
using ZEL::String;

namespace {

// Owns one BSTR for the length of a test. The length comes from count and not from a terminator,
// so L"a\0b" with 3 keeps all three units. Null units with count 0 still allocate an empty BSTR,
// which is not the null BSTR some cases need.
struct Bstr {
    BSTR value;
    Bstr(const wchar_t* units, UINT count) : value(SysAllocStringLen(units, count)) {}
    ~Bstr() { SysFreeString(value); }
};

// Reads a LONG at a byte offset from the start of the body. Copying the bytes avoids reading the
// object through a pointer of an unrelated type.
LONG Field(const void* body, int offset) {
    LONG value;
    std::memcpy(&value, static_cast<const char*>(body) + offset, sizeof value);
    return value;
}

// Pins the byte offsets with 8-byte pointers: 8 narrow text, 16 a mark that the narrow text is
// current, 20 reference count, 24 capacity, 28 units in use with the terminator, 32 the text
// itself. Moving or resizing a field breaks this test.
TEST(StringBody, HeaderLayoutIsFixed) {
    String s(L"abc");
    const void* body = s.Interface();
    EXPECT_EQ(reinterpret_cast<const char*>(s.c_str()) - static_cast<const char*>(body), 32);

    // The call comes before the reads at 8 and 16 because they describe the narrow text it
    // returns.
    const char* narrow = s.NarrowText();
    const char* stored;
    std::memcpy(&stored, static_cast<const char*>(body) + 8, sizeof stored);
    EXPECT_EQ(stored, narrow);
    EXPECT_NE(Field(body, 16), 0);
    EXPECT_EQ(Field(body, 20), 1);
    {
        // The copy lives in a block of its own, so the count is back to 1 before the Append below.
        // With a second holder the Append would move s to another body, and the later reads
        // through body would still see the old text.
        String copy(s);
        EXPECT_EQ(Field(body, 20), 2);
    }
    EXPECT_EQ(Field(body, 24), 16);
    EXPECT_EQ(Field(body, 28), 4);
    // Four units and the terminator fit into the capacity of 16, so the change happens in this
    // body: the used count goes from 4 to 5.
    s.Append(L'd');
    EXPECT_EQ(Field(body, 16), 0) << "a change invalidates the narrow copy";
    EXPECT_EQ(Field(body, 28), 5);
}

// Each successful query adds one reference, hence 2 with the one s holds. Since the address is the
// same for each id, releasing through body gives back the reference taken through object.
TEST(StringBody, QueryInterfaceAnswersItsThreeIdsWithItsOwnAddress) {
    String s(L"abc");
    IZELString* body = s.Interface();
    for (const GUID* iid : {&IID_IUnknown, &KYR::IidOf<IAutoZELString>(), &KYR::IidOf<IZELString>()}) {
        void* object = nullptr;
        ASSERT_EQ(body->QueryInterface(*iid, &object), S_OK);
        EXPECT_EQ(object, body);
        EXPECT_EQ(RefsOf(s), 2);
        body->Release();
    }
    // Starts as a non-null pointer, so the null check shows that a refused query clears the out
    // argument.
    void* object = body;
    EXPECT_EQ(body->QueryInterface(IID_IDispatch, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(body->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    // Still 1: the two failed queries left no reference behind.
    EXPECT_EQ(RefsOf(s), 1);
}

// A body from CreateNew starts with one reference that belongs to the caller. The count goes 1, 2,
// 1, 0, and body must not be used after the last Release.
TEST(StringBody, AddRefAndReleaseAnswerTheNewCount) {
    IZELString* body = nullptr;
    ASSERT_EQ(String().Interface()->CreateNew(0, &body), S_OK);
    EXPECT_EQ(body->AddRef(), 2u);
    EXPECT_EQ(body->Release(), 1u);
    EXPECT_EQ(body->Release(), 0u);
}

// One call of SetText. The field after is the text expected whether the call succeeds or fails, so
// the failing cases repeat the start text.
struct SetTextCase {
    const char* name;
    const wchar_t* start;
    bool shared;
    const wchar_t* units; // null: a null BSTR
    UINT count;
    HRESULT result;
    std::wstring after;
};

class SetText : public testing::TestWithParam<SetTextCase> {};

// SetText works within the body it is called on: the new text and its terminator must fit the
// present capacity, and nobody else may hold the body. Otherwise it answers E_FAIL and leaves the
// text as it was.
TEST_P(SetText, ChangesOnlyAnUnsharedBodyThatHasRoom) {
    const SetTextCase& c = GetParam();
    String s(c.start);
    // Declared outside the condition so that its reference lasts until SetText has been called.
    String holder;
    if (c.shared)
        holder = s;
    // Makes a narrow copy of the old text first. Without it the last check would convert the text
    // for the first time and could not notice a stale copy.
    s.NarrowText();
    Bstr text(c.units, c.count);
    EXPECT_EQ(s.Interface()->SetText(c.units ? text.value : nullptr), c.result);
    EXPECT_EQ(UnitsOf(s), c.after);
    EXPECT_EQ(s[s.Length()], L'\0');
    // Narrow text is read up to its first NUL, so the expected value is cut there too: "a\0b" is
    // compared as "a". Narrowing unit by unit is enough because the cases use plain ASCII.
    const std::wstring untilNul = c.after.c_str();
    EXPECT_EQ(std::string(s.NarrowText()), std::string(untilNul.begin(), untilNul.end()))
        << "the narrow copy follows the change";
}

// With the terminator, fifteen units fill the smallest capacity of 16 exactly, and sixteen need
// 17, one too many.
const wchar_t FifteenUnits[] = L"abcdefghijklmno";
const wchar_t SixteenUnits[] = L"abcdefghijklmnop";

// SharedNull shows that emptying a shared body is refused as well. The last case gives its
// expected text a length of 3, since a std::wstring made from the bare literal would stop at the
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetText,
    testing::Values(SetTextCase{"NullEmpties", L"old", false, nullptr, 0, S_OK, L""},
                    SetTextCase{"Fits", L"old", false, L"new text", 8, S_OK, L"new text"},
                    SetTextCase{"FillsTheCapacity", L"old", false, FifteenUnits, 15, S_OK, FifteenUnits},
                    SetTextCase{"AsLongAsTheCapacity", L"old", false, SixteenUnits, 16, E_FAIL, L"old"},
                    SetTextCase{"Shared", L"old", true, L"new", 3, E_FAIL, L"old"},
                    SetTextCase{"SharedNull", L"old", true, nullptr, 0, E_FAIL, L"old"},
                    SetTextCase{"KeepsUnitsAfterANul", L"old", false, L"a\0b", 3, S_OK,
                                std::wstring(L"a\0b", 3)}),
    [](const auto& info) { return info.param.name; });

TEST(StringBody, GetBstrGivesNullForAnEmptyText) {
    // Starts with an allocated string because GetBSTR frees what the argument holds before storing
    // its result. The argument must therefore be a valid BSTR or null on entry, never
    // uninitialized.
    BSTR text = SysAllocString(L"held before");
    EXPECT_EQ(String().Interface()->GetBSTR(&text), S_OK);
    EXPECT_EQ(text, nullptr);

    EXPECT_EQ(String(L"abc").Interface()->GetBSTR(&text), S_OK);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_STREQ(text, L"abc");
    EXPECT_EQ(String(L"xy").Interface()->GetBSTR(&text), S_OK) << "the BSTR already there is freed";
    EXPECT_STREQ(text, L"xy");
    SysFreeString(text);

    // A null out pointer is E_FAIL here, while GetVariant below answers E_POINTER.
    EXPECT_EQ(String(L"abc").Interface()->GetBSTR(nullptr), E_FAIL);
}

TEST(StringBody, GetVariantGivesABstrValueNullWhenEmpty) {
    VARIANT value;
    // Starts as an integer to show that the type is set even when the text is empty. An integer
    // owns nothing, so overwriting it loses no memory.
    value.vt = VT_I4;
    value.lVal = 7;
    EXPECT_EQ(String().Interface()->GetVariant(&value), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(value.bstrVal, nullptr);

    EXPECT_EQ(String(L"abc").Interface()->GetVariant(&value), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(SysStringLen(value.bstrVal), 3u);
    EXPECT_STREQ(value.bstrVal, L"abc");
    // The caller owns the string in the variant and frees it by clearing the variant.
    VariantClear(&value);
    EXPECT_EQ(String().Interface()->GetVariant(nullptr), E_POINTER);
}

// Sizes as the interface reports them, without the terminator: a body with room for 16 units
// reports 15, and the 20-unit text, stored in 21, reports 20.
struct SizeCase {
    const wchar_t* text;
    long length;
    long capacity;
};

class BodySizes : public testing::TestWithParam<SizeCase> {};

TEST_P(BodySizes, AreReportedWithoutTheTerminator) {
    const SizeCase& c = GetParam();
    const String s(c.text);
    IZELString* body = s.Interface();
    // None of these starting values is a possible right answer. The 1 in empty differs from both
    // VARIANT_TRUE, which is -1, and VARIANT_FALSE, so a call that writes nothing is noticed.
    long length = -1, kind = -1, capacity = -1;
    VARIANT_BOOL empty = 1;
    EXPECT_EQ(body->GetLength(&length), S_OK);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(body->Length(), c.length);
    EXPECT_EQ(body->GetLengthAndKind(&length, &kind), S_OK);
    EXPECT_EQ(length, c.length);
    // GetLengthAndKind gives 2 while Kind below gives 9, for empty and filled texts alike. They
    // are separate numbers and cannot stand in for each other.
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(body->GetCapacity(&capacity), S_OK);
    EXPECT_EQ(capacity, c.capacity);
    EXPECT_EQ(body->IsEmpty(&empty), S_OK);
    EXPECT_EQ(empty, c.length == 0 ? VARIANT_TRUE : VARIANT_FALSE);
    EXPECT_EQ(body->Kind(), 9);
}

INSTANTIATE_TEST_SUITE_P(Cases, BodySizes,
                         testing::Values(SizeCase{L"", 0, 15}, SizeCase{L"abc", 3, 15},
                                         SizeCase{L"twenty units of text", 20, 20}));

// Null pointers give E_POINTER rather than a crash or a false answer. One null among two out
// pointers is enough, and comparing with a null string is an error, not "unequal".
TEST(StringBody, NullOutPointersAreRefused) {
    const String s(L"abc");
    IZELString* body = s.Interface();
    long value;
    EXPECT_EQ(body->IsEmpty(nullptr), E_POINTER);
    EXPECT_EQ(body->GetLength(nullptr), E_POINTER);
    EXPECT_EQ(body->IsShared(nullptr), E_POINTER);
    EXPECT_EQ(body->GetCapacity(nullptr), E_POINTER);
    EXPECT_EQ(body->GetLengthAndKind(&value, nullptr), E_POINTER);
    EXPECT_EQ(body->CreateNew(1, nullptr), E_POINTER);
    // A size of 100 is ample for this text, so only the null buffer can be the reason for the
    // refusal.
    EXPECT_EQ(body->CopyChars(100, nullptr), E_POINTER);
    VARIANT_BOOL equal;
    EXPECT_EQ(body->IsEqual(nullptr, &equal), E_POINTER);
}

// Although only one variable here is empty, its body reports itself as shared. SetText refuses
// shared bodies, so no holder can change the text that all empty Strings use. Each expected answer
// differs from the value left by the call before, which makes an unwritten result visible.
TEST(StringBody, TheSharedEmptyBodyIsAlwaysShared) {
    String only;
    VARIANT_BOOL shared = VARIANT_FALSE;
    EXPECT_EQ(only.Interface()->IsShared(&shared), S_OK);
    EXPECT_EQ(shared, VARIANT_TRUE);

    String text(L"abc");
    EXPECT_EQ(text.Interface()->IsShared(&shared), S_OK);
    EXPECT_EQ(shared, VARIANT_FALSE);
    String copy(text);
    EXPECT_EQ(text.Interface()->IsShared(&shared), S_OK);
    EXPECT_EQ(shared, VARIANT_TRUE);
}

// The size is in bytes, not units: "abc" and its terminator are four units of two bytes, so 7 is
// refused and 8 is enough. A refused call writes nothing, and a successful one stops right after
// the terminator.
TEST(StringBody, CopyCharsNeedsRoomForTheTerminator) {
    String s(L"abc");
    wchar_t buffer[8];
    std::wmemset(buffer, L'#', 8);
    EXPECT_EQ(s.Interface()->CopyChars(7, buffer), E_FAIL);
    EXPECT_EQ(s.Interface()->CopyChars(-1, buffer), E_FAIL);
    EXPECT_EQ(buffer[0], L'#');
    EXPECT_EQ(s.Interface()->CopyChars(8, buffer), S_OK);
    EXPECT_EQ(std::wstring(buffer, 4), std::wstring(L"abc\0", 4));
    EXPECT_EQ(buffer[4], L'#');
}

struct CreateCase {
    long n;
    // Without the terminator, so a request for 16 units needs 17 and reports 16, while 0 and 15
    // both end at the minimum of 16 and report 15.
    long capacity; // as GetCapacity reports it
};

class CreateNew : public testing::TestWithParam<CreateCase> {};

// The body on which CreateNew is called only gives access to the method: its text "x" does not
// reach the new body.
TEST_P(CreateNew, MakesAnEmptyUnsharedBodyOfAtLeastSixteenUnits) {
    IZELString* body = nullptr;
    ASSERT_EQ(String(L"x").Interface()->CreateNew(GetParam().n, &body), S_OK);
    long capacity = 0;
    // Each starts as the opposite of the expected answer.
    VARIANT_BOOL shared = VARIANT_TRUE, empty = VARIANT_FALSE;
    body->GetCapacity(&capacity);
    body->IsShared(&shared);
    body->IsEmpty(&empty);
    EXPECT_EQ(capacity, GetParam().capacity);
    EXPECT_EQ(shared, VARIANT_FALSE);
    EXPECT_EQ(empty, VARIANT_TRUE);
    EXPECT_EQ(body->Kind(), 9);
    EXPECT_EQ(body->Release(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateNew,
                         testing::Values(CreateCase{0, 15}, CreateCase{15, 15}, CreateCase{16, 16},
                                         CreateCase{100, 100}));

TEST(StringBody, CreateNewRefusesANegativeSize) {
    // A non-null marker that is never dereferenced. It proves that a refused size also sets the
    // result to null.
    IZELString* body = reinterpret_cast<IZELString*>(1);
    EXPECT_EQ(String().Interface()->CreateNew(-1, &body), E_INVALIDARG);
    EXPECT_EQ(body, nullptr);
}

// The other text is wrapped either in a String or in a ForeignString, another implementation of
// the same interface. The flag foreignEmptyBstr makes a difference only for an empty foreign text.
struct EqualCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* other;
    bool otherIsForeign;
    bool foreignEmptyBstr;
    VARIANT_BOOL equal;
};

class IsEqual : public testing::TestWithParam<EqualCase> {};

TEST_P(IsEqual, ComparesWithOwnAndForeignStrings) {
    const EqualCase& c = GetParam();
    String s(c.text);
    String own(c.other);
    ForeignString foreign(c.other);
    foreign.emptyBstr = c.foreignEmptyBstr;
    IZELString* other = c.otherIsForeign ? static_cast<IZELString*>(&foreign) : own.Interface();
    // Neither VARIANT_TRUE nor VARIANT_FALSE, so the check fails if the result is not written.
    VARIANT_BOOL equal = 1;
    EXPECT_EQ(s.Interface()->IsEqual(other, &equal), S_OK);
    EXPECT_EQ(equal, c.equal);
    // Whatever reference the comparison takes on the other string must be given back.
    EXPECT_EQ(foreign.refs, 1);
}

// The longer and shorter cases catch a comparison that stops at the end of one text. An empty text
// equals a foreign string that hands out a null BSTR, but not one that hands out an allocated
// empty BSTR.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsEqual,
    testing::Values(EqualCase{"OwnSameText", L"abc", L"abc", false, false, VARIANT_TRUE},
                    EqualCase{"OwnOtherText", L"abc", L"abd", false, false, VARIANT_FALSE},
                    EqualCase{"OwnPrefix", L"ab", L"abc", false, false, VARIANT_FALSE},
                    EqualCase{"ForeignSameText", L"abc", L"abc", true, false, VARIANT_TRUE},
                    EqualCase{"ForeignOtherText", L"abc", L"abd", true, false, VARIANT_FALSE},
                    EqualCase{"ForeignLonger", L"abc", L"abcd", true, false, VARIANT_FALSE},
                    EqualCase{"ForeignShorter", L"abcd", L"abc", true, false, VARIANT_FALSE},
                    EqualCase{"EmptyAndForeignNull", L"", L"", true, false, VARIANT_TRUE},
                    EqualCase{"EmptyAndForeignEmptyBstr", L"", L"", true, true, VARIANT_FALSE},
                    EqualCase{"TextAndForeignNull", L"abc", L"", true, false, VARIANT_FALSE}),
    [](const auto& info) { return info.param.name; });

TEST(StringBody, IsEqualToItself) {
    String s(L"abc");
    VARIANT_BOOL equal = 0;
    EXPECT_EQ(s.Interface()->IsEqual(s.Interface(), &equal), S_OK);
    EXPECT_EQ(equal, VARIANT_TRUE);
}

// Two calls without a change between them return the same pointer. The pointer kept in first is
// not read again after the Append, because the narrow copy is then renewed.
TEST(StringBody, NarrowCharsIsKeptUntilTheTextChanges) {
    String s(L"caf\u00e9");
    const char* first = s.NarrowText();
    EXPECT_EQ(s.NarrowText(), first);
    // The byte for the accented letter depends on the ANSI code page, so its value is checked only
    // under 1252.
    if (GetACP() == 1252) {
        EXPECT_STREQ(first, "caf\xe9");
    }
    s.Append(L" au lait");
    EXPECT_STREQ(s.NarrowText() + 4, " au lait");
    EXPECT_STREQ(String().NarrowText(), "");
}

struct FilledCase {
    LONG n;
    wchar_t unit;
    std::wstring text;
    // As String::Capacity counts it, with the terminator: twenty units give 21.
    int capacity;
};

class InitFilled : public testing::TestWithParam<FilledCase> {};

// Repeating a NUL gives an empty text rather than one of five NULs, and a count of 0 does the same
// for an ordinary unit.
TEST_P(InitFilled, RepeatsOneUnit) {
    const FilledCase& c = GetParam();
    String s;
    *s.OutArg() = ZEL::StringRep::InitFilled(c.n, c.unit);
    // Completes the OutArg call; s is read only after it.
    s.EndOutArg();
    EXPECT_EQ(UnitsOf(s), c.text);
    EXPECT_EQ(s.Capacity(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(Cases, InitFilled,
                         testing::Values(FilledCase{3, L'x', L"xxx", 16}, FilledCase{0, L'x', L"", 16},
                                         FilledCase{5, L'\0', L"", 16},
                                         FilledCase{20, L'y', std::wstring(20, L'y'), 21}));

} // namespace
