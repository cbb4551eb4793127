/*
 * Checks how an error code becomes the message of an XZEL exception. Library codes are compared
 * with the host's string table, system codes with what FormatMessageW returns, and an exception
 * thrown with a text must carry that text. The later tests cover copying, the two code predicates,
 * and the XOutOfRange checks, whose codes 0xA0048201 and 0xA0048202 also appear in the code table
 * with the same host texts.
 */
#include "utility/XOutOfRange.h"
#include "utility/XZEL.h"

#include "tests/utility/HostTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Text(const ZEL::String& text) {
    return std::wstring(text.c_str(), text.Length());
}

// The system's text for a code, as the exception words it: without the closing line break, ending in ".".
std::wstring SystemText(DWORD code) {
    wchar_t text[510];
    // Inserts are ignored because no arguments are passed, so placeholders such as %1 stay in the
    // text.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                  0x400, text, 510, nullptr);
    // The buffer is not initialised, so the returned length decides what is read; on failure it is
    // 0 and the message is empty.
    std::wstring message(text, length);
    // An empty text must stay empty instead of becoming a lone ".".
    if (message.size() >= 2) {
        // The line break goes first, so that the next test sees the real last character:
        // "Done.\r\n" becomes "Done." and gets no second period.
        if (message.ends_with(L"\r\n"))
            message.resize(message.size() - 2);
        if (!message.ends_with(L"."))
            message += L'.';
    }
    return message;
}

struct CodeCase {
    // Unsigned, since the codes have their top bit set; they are cast to HRESULT at the call.
    unsigned long code;
    UINT hostText; // 0: empty message
};

class LibraryCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(LibraryCodeTest, TakesItsMessageFromTheHostStringTable) {
    const CodeCase& c = GetParam();
    const std::wstring message = Text(XZEL::MessageFromCode(static_cast<HRESULT>(c.code)));
    if (c.hostText == 0) {
        EXPECT_EQ(message, L"");
    } else {
        // Without this check, two empty texts would compare equal and a missing host text would go
        // unnoticed.
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message, HostText(c.hostText));
    }
}

// The text ids do not follow the codes in step: 0xA0048204, 0xA0048205 and 0x80030105 share
// 0xE005, while 0xA0048206 has 0xE008 and 0xA0048207 goes back to 0xE006. The message therefore
// cannot be found by adding an offset to the code.
INSTANTIATE_TEST_SUITE_P(
    Codes, LibraryCodeTest,
    testing::Values(CodeCase{0xA0048200, 0xE001}, CodeCase{0xA0048201, 0xE002}, CodeCase{0xA0048202, 0xE003},
                    CodeCase{0xA0048203, 0xE004}, CodeCase{0xA0048204, 0xE005}, CodeCase{0xA0048205, 0xE005},
                    CodeCase{0xA0048206, 0xE008}, CodeCase{0xA0048207, 0xE006}, CodeCase{0xA0048208, 0xE007},
                    CodeCase{0xA0048209, 0xE00A}, CodeCase{0xA004820A, 0}, CodeCase{0xA004820B, 0},
                    CodeCase{0xA004820E, 0}, CodeCase{0xA004820F, 0}, CodeCase{0xA0048210, 0},
                    CodeCase{0xA0048211, 0}, CodeCase{0xA0048212, 0xE00E}, CodeCase{0xA0048213, 0},
                    CodeCase{0x80030105, 0xE005},
                    // Facility 4 with a number below the family's: past the table, not before it.
                    CodeCase{0x80040200, 0}, CodeCase{0xA0040001, 0}));

class SystemCodeTest : public testing::TestWithParam<unsigned long> {};

// For 0x80070002 the facility is 7, FACILITY_WIN32, so the text expected is that of error 2.
// E_FAIL, 0x80004005, has facility 0 and is looked up as the whole code.
TEST_P(SystemCodeTest, TakesTheSystemsText) {
    const unsigned long code = GetParam();
    // A Win32 code in an HRESULT is looked up by its error number alone.
    const DWORD lookedUp = HRESULT_FACILITY(code) == FACILITY_WIN32 ? code & 0xFFFF : code;
    const std::wstring message = Text(XZEL(static_cast<HRESULT>(code)).Message());
    EXPECT_EQ(message, SystemText(lookedUp));
    EXPECT_EQ(message.find(L'\n'), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(Codes, SystemCodeTest,
                         testing::Values(static_cast<unsigned long>(E_ABORT),
                                         static_cast<unsigned long>(E_FAIL),
                                         static_cast<unsigned long>(E_INVALIDARG), 0x8007000Eul, 0x80070002ul,
                                         0x8123ABCDul));

TEST(XZEL, SystemTextsLoseTheirLineBreakAndEndInAPeriod) {
    const std::wstring message = Text(XZEL(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)).Message());
    // Stops the test here on an empty message, because back() on an empty string is undefined.
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.back(), L'.');
    EXPECT_EQ(message.find(L'\r'), std::wstring::npos);
    EXPECT_EQ(Text(XZEL::MessageFromCode(static_cast<HRESULT>(0x8123ABCD))), L"");
}

TEST(XZEL, TextCodeWithoutTextDiffersFromASystemCode) {
    const XZEL text(XZEL::TextCode);
    const XZEL system(E_INVALIDARG);
    EXPECT_TRUE(text.Message().IsEmpty());
    EXPECT_FALSE(system.Message().IsEmpty());
    // EXPECT_STREQ tells a null pointer from "", so what() has to return a real empty string.
    EXPECT_STREQ(text.what(), "");
}

TEST(XZEL, CarriesTheThrowersText) {
    try {
        throw XZEL(ZEL::String(L"The value is missing."));
    } catch (const std::exception& error) {
        // Read through std::exception, which shows that what() gives the narrow form of the wide
        // message.
        EXPECT_STREQ(error.what(), "The value is missing.");
        const XZEL& library = dynamic_cast<const XZEL&>(error);
        // An exception made from a text alone carries this code, which has no host text of its own
        // in the table above.
        EXPECT_EQ(library.Code(), 0xA0048210u);
        EXPECT_EQ(Text(library.Message()), L"The value is missing.");
    }
}

TEST(XZEL, CopiesShareTheMessage) {
    const XZEL original(static_cast<HRESULT>(0xA0048203));
    const XZEL copy(original);
    EXPECT_EQ(copy.Code(), original.Code());
    // Compares the pointers, not the characters: the copy must refer to the same buffer as the
    // original.
    EXPECT_EQ(copy.Message().c_str(), original.Message().c_str());
    EXPECT_EQ(Text(copy.Message()), HostText(0xE004));
    EXPECT_EQ(std::string(copy.what()), std::string(original.what()));
}

TEST(XZEL, HResultKeepsItsCode) {
    try {
        throw XHResult(E_OUTOFMEMORY);
    } catch (const XZEL& error) {
        // E_OUTOFMEMORY is 0x8007000E; Code() returns it whole, not cut down to error number 14.
        EXPECT_EQ(error.Code(), static_cast<unsigned long>(E_OUTOFMEMORY));
        EXPECT_EQ(Text(error.Message()), SystemText(E_OUTOFMEMORY));
    }
}

TEST(XZEL, ReportableAndLibraryCodes) {
    EXPECT_TRUE(XZEL::IsReportable(static_cast<HRESULT>(0xA0048203)));
    EXPECT_TRUE(XZEL::IsReportable(E_FAIL));
    EXPECT_FALSE(XZEL::IsReportable(E_ABORT));
    EXPECT_FALSE(XZEL::IsReportable(static_cast<HRESULT>(0xA004820F)));
    EXPECT_FALSE(XZEL::IsReportable(static_cast<HRESULT>(0xA0048211)));

    EXPECT_TRUE(XZEL::IsLibraryCode(static_cast<HRESULT>(0xA0048203)));
    // The facility and the number decide together: 0x80040200 has facility 4 and counts although
    // it has no message, 0x80040001 has the facility but too low a number, and 0xA0058203 has
    // facility 5.
    EXPECT_TRUE(XZEL::IsLibraryCode(static_cast<HRESULT>(0x80040200)));
    EXPECT_FALSE(XZEL::IsLibraryCode(static_cast<HRESULT>(0x80040001)));
    EXPECT_FALSE(XZEL::IsLibraryCode(E_FAIL));
    EXPECT_FALSE(XZEL::IsLibraryCode(static_cast<HRESULT>(0xA0058203)));
}

TEST(XOutOfRange, ThrowsAboveTheLimit) {
    // The limit itself is allowed.
    EXPECT_NO_THROW(XOutOfRange::CheckNotAbove(5, 5));
    try {
        XOutOfRange::CheckNotAbove(6, 5);
        // Reached only when nothing was thrown; without it the test would pass in that case.
        FAIL() << "no exception";
    } catch (const XZEL& error) {
        EXPECT_EQ(error.Code(), 0xA0048201u);
        EXPECT_EQ(Text(error.Message()), HostText(0xE002));
    }
    // The comparison must be unsigned: as a signed value 0xFFFFFFFF would be -1 and lie below the
    // limit.
    EXPECT_THROW(XOutOfRange::CheckNotAbove(0xFFFFFFFFu, 0x7FFFFFFFu), XOutOfRange);
}

TEST(XOutOfRange, ThrowsWhenValuesDiffer) {
    EXPECT_NO_THROW(XOutOfRange::CheckEqual(3, 3));
    try {
        XOutOfRange::CheckEqual(3, 4);
        FAIL() << "no exception";
    } catch (const XOutOfRange& error) {
        EXPECT_EQ(error.Code(), 0xA0048202u);
        EXPECT_EQ(Text(error.Message()), HostText(0xE003));
    }
}

} // namespace
