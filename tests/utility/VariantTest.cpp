/*
 * Checks the conversion of a VARIANT to a text value and the copying done by the Variant class.
 * The text tests share one fake registry, which stands in for the real one and keeps the last text
 * it was handed. The failure tests first ask the system call for its result and then expect the
 * same code in the thrown exception, so no error number is fixed here.
 */
#include "utility/Variant.h"
#include "framework/VariantText.h"
#include "utility/XZEL.h"

#include "tests/utility/FakeMessageRegistry.h"
#include "utility/String.h"

#include <gtest/gtest.h>

#include <oleauto.h>

#include <string>

namespace {

// Lives from the set-up to the tear-down of the TextValueTest suite; TextOf may be called only in
// between.
FakeMessageRegistry* registry;

class TextValueTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registry = new FakeMessageRegistry; }
    static void TearDownTestSuite() { delete registry; }
};

std::wstring TextOf(const VARIANT& variant) {
    // A pointer that is neither null nor valid shows whether the function really writes its
    // result.
    IUnknown* value = reinterpret_cast<IUnknown*>(1);
    ZEL::MakeTextValueFromVariant(variant, &value);
    EXPECT_NE(value, nullptr);
    return registry->lastText.c_str();
}

TEST_F(TextValueTest, PassesTheTextOfTheVariant) {
    VARIANT number;
    VariantInit(&number);
    V_VT(&number) = VT_I4;
    V_I4(&number) = 42;
    EXPECT_EQ(TextOf(number), L"42");

    V_VT(&number) = VT_R8;
    V_R8(&number) = 1.5;
    EXPECT_EQ(TextOf(number), L"1.5");

    ZEL::Variant text;
    V_VT(&text) = VT_BSTR;
    V_BSTR(&text) = SysAllocString(L"as it is");
    EXPECT_EQ(TextOf(text), L"as it is");
}

TEST_F(TextValueTest, AVariantWithoutTextThrowsTheConversionResultAndLeavesNull) {
    VARIANT unknown;
    VariantInit(&unknown);
    V_VT(&unknown) = VT_UNKNOWN;
    V_UNKNOWN(&unknown) = nullptr;
    VARIANT scratch;
    VariantInit(&scratch);
    // The same conversion done directly, to learn the code that the exception must carry.
    const HRESULT expected = VariantChangeTypeEx(&scratch, &unknown, 1033, 0, VT_BSTR);
    ASSERT_TRUE(FAILED(expected));

    IUnknown* value = reinterpret_cast<IUnknown*>(1);
    try {
        ZEL::MakeTextValueFromVariant(unknown, &value);
        FAIL() << "no exception";
    } catch (const XZEL& error) {
        EXPECT_EQ(error.Code(), static_cast<unsigned long>(expected));
    }
    // The marker value has to be gone even though the call threw.
    EXPECT_EQ(value, nullptr);
}

TEST(Variant, CopiesAndClears) {
    VARIANT source;
    VariantInit(&source);
    V_VT(&source) = VT_BSTR;
    V_BSTR(&source) = SysAllocString(L"copied");
    {
        const ZEL::Variant copy(source);
        EXPECT_EQ(V_VT(&copy), VT_BSTR);
        // Different addresses prove that the string was duplicated and is not shared with the
        // source.
        EXPECT_NE(V_BSTR(&copy), V_BSTR(&source));
        EXPECT_STREQ(V_BSTR(&copy), L"copied");
        const ZEL::Variant second(copy);
        EXPECT_STREQ(V_BSTR(&second), L"copied");
    }
    // A plain VARIANT has no destructor, so its string must be released by hand.
    VariantClear(&source);
    const ZEL::Variant empty;
    EXPECT_EQ(V_VT(&empty), VT_EMPTY);
}

TEST(Variant, AFailedCopyThrowsItsResult) {
    VARIANT broken;
    VariantInit(&broken);
    // A type tag that VariantCopy refuses, as the assertion below makes sure.
    V_VT(&broken) = 0x7FFF;
    VARIANT scratch;
    VariantInit(&scratch);
    const HRESULT expected = VariantCopy(&scratch, &broken);
    ASSERT_TRUE(FAILED(expected));
    try {
        const ZEL::Variant copy(broken);
        FAIL() << "no exception";
    } catch (const XZEL& error) {
        EXPECT_EQ(error.Code(), static_cast<unsigned long>(expected));
    }
}

} // namespace
