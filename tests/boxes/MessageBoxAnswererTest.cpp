// The answerer that stands in for a person at every message box.
#include "host/boxes/FileDialogAnswerer.h"
#include "host/boxes/MessageBoxAnswerer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Shown {
    std::vector<MessageBoxAnswerer::Box> boxes;
    MessageBoxAnswerer answerer{[this](const MessageBoxAnswerer::Box& box) { boxes.push_back(box); }};
};

struct BoxCase {
    UINT style;
    std::vector<int> queued;
    int expected;
};

class Answers : public testing::TestWithParam<BoxCase> {};

TEST_P(Answers, QueuedAnswerElseTheDefaultButton) {
    const BoxCase& c = GetParam();
    Shown shown;
    for (int answer : c.queued)
        shown.answerer.Queue(answer);
    int result = MessageBoxW(nullptr, L"Line one\nline two", L"Caption", c.style);
    EXPECT_EQ(result, c.expected);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, L"Caption");
    EXPECT_EQ(shown.boxes[0].text, L"Line one\nline two");
    EXPECT_EQ(shown.boxes[0].answer, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Styles, Answers,
                         testing::Values(BoxCase{MB_OK, {}, IDOK}, BoxCase{MB_YESNOCANCEL, {IDNO}, IDNO},
                                         BoxCase{MB_YESNO | MB_DEFBUTTON2, {}, IDNO},
                                         // An answer the box has no button for falls back to the default.
                                         BoxCase{MB_OK, {IDYES}, IDOK},
                                         BoxCase{MB_YESNO | MB_TASKMODAL, {IDYES}, IDYES},
                                         BoxCase{MB_RETRYCANCEL | MB_ICONERROR, {IDRETRY}, IDRETRY}));

TEST(Answers, WordsAndAnswersConvertBothWays) {
    for (const wchar_t* word : {L"ok", L"cancel", L"yes", L"no", L"retry"})
        EXPECT_STREQ(MessageBoxAnswerer::WordFromAnswer(MessageBoxAnswerer::AnswerFromWord(word)), word);
    EXPECT_EQ(MessageBoxAnswerer::AnswerFromWord(L"maybe"), 0);
}

} // namespace

namespace {

INT_PTR CALLBACK CloseOnTimer(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetTimer(dialog, 1, 50, nullptr);
        return TRUE;
    }
    if (message == WM_TIMER) {
        EndDialog(dialog, 42);
        return TRUE;
    }
    return FALSE;
}

// A dialog of a module with the same controls as a message box is left to its own code.
TEST(Answers, ModuleDialogsAreNotMessageBoxes) {
    struct {
        DLGTEMPLATE dialog{WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 0, 100, 50};
        WORD menu = 0, windowClass = 0, title = 0;
    } dialogTemplate;
    Shown shown;
    INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialogTemplate.dialog, nullptr, CloseOnTimer, 0);
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(shown.boxes.empty());
}

} // namespace

namespace {

// Cancels the box on screen should no answerer take it, so that a fault ends the test instead of hanging it.
void CALLBACK CancelUnanswered(HWND, UINT, UINT_PTR, DWORD) {
    if (HWND box = GetActiveWindow())
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
}

int AskOkOrCancel() {
    const UINT_PTR fallback = SetTimer(nullptr, 0, 3000, CancelUnanswered);
    const int result = MessageBoxW(nullptr, L"Text", L"Caption", MB_OKCANCEL);
    KillTimer(nullptr, fallback);
    return result;
}

// The newest answerer of a thread takes its boxes; once it goes, the one before answers again.
TEST(Answers, TheNewestAnswererAnswersAndTheOneBeforeTakesOver) {
    Shown outer;
    {
        FileDialogAnswerer files([](const FileDialogAnswerer::Dialog&) {});
        Shown inner;
        inner.answerer.Queue(IDCANCEL);
        EXPECT_EQ(AskOkOrCancel(), IDCANCEL);
        EXPECT_EQ(inner.boxes.size(), 1u);
        EXPECT_TRUE(outer.boxes.empty());
    }
    EXPECT_EQ(AskOkOrCancel(), IDOK);
    ASSERT_EQ(outer.boxes.size(), 1u);
    EXPECT_EQ(outer.boxes[0].answer, IDOK);
}

} // namespace
