/*
 * Checks the quoted text that the framework gives for an id against a fake registry holding a
 * single text, and the two fixed texts. The fixture creates the registry once for its suite, so
 * its cases only look ids up and can run in any order.
 */
#include "framework/AutomationText.h"

#include "framework/MessageIds.h"
#include "tests/utility/FakeMessageRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Text(const ZEL::String& text) {
    return std::wstring(text.c_str(), text.Length());
}

FakeMessageRegistry* registry;

class AutomationTextTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        registry = new FakeMessageRegistry;
        // The key packs both parts of the id into one word: 0x12 in the upper half and 3 in the
        // lower one.
        registry->idTexts[0x00120003] = L"Horolan.OpenPanel";
    }
    static void TearDownTestSuite() { delete registry; }
};

TEST_F(AutomationTextTest, QuotesTheFrameworksTextOfAnId) {
    const KYRId id(0x12, 3);
    EXPECT_EQ(Text(ZEL::Automation::QuotedValueText(&id)), L"\"Horolan.OpenPanel\"");
}

TEST_F(AutomationTextTest, AnIdWithoutTextGivesEmptyQuotes) {
    const KYRId id(0x12, 4);
    EXPECT_EQ(Text(ZEL::Automation::QuotedValueText(&id)), L"\"\"");
    EXPECT_EQ(Text(ZEL::Automation::QuotedValueText(nullptr)), L"\"\"");
}

TEST(AutomationText, FixedTexts) {
    EXPECT_EQ(Text(ZEL::Automation::KYRIdName()), L"KYRId");
    EXPECT_TRUE(ZEL::Automation::EmptyText().IsEmpty());
}

} // namespace
