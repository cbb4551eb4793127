// The progress over the eight slots in the host's progress window: each operation's window shows its own
// percentages from the first step on, and Stop ends the steps.
#include "tests/windows/ScheduleCommandHost.h"
#include "windows/SlotProgress.h"

namespace {

using namespace VexilHorolan;

class SlotProgressTest : public ScheduleCommandHost {
protected:
    static std::wstring WindowText(const wchar_t* title) {
        HWND window = FindWindowW(nullptr, title);
        wchar_t text[64] = {};
        GetDlgItemTextW(window, 100, text, 64);
        return text;
    }
};

TEST_F(SlotProgressTest, EachOperationShowsItsPercentagesFromTheFirstStep) {
    {
        SlotProgress first(L"Saving Schedule");
        Services().Progress().PressStop();
        EXPECT_FALSE(first.Step(0)) << "Stop ends the steps";
    }
    SlotProgress second(L"Saving Schedule");
    EXPECT_TRUE(second.Step(0));
    EXPECT_EQ(WindowText(L"Saving Schedule"), L"12 %") << "the stopped operation's 12 does not hold it back";
    for (int slot = 1; slot < 8; ++slot)
        EXPECT_TRUE(second.Step(slot));
    EXPECT_EQ(WindowText(L"Saving Schedule"), L"100 %");
}

} // namespace
