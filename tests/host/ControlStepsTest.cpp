// The script steps that work windows by control id, in the test's own process: a click, typing and
// reading in a window of this thread, inside a modal loop that a click opened, snapshots, and their errors.
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/boxes/Utf8.h"
#include "host/vexil/Script.h"
#include "host/vexil/clock/HostClock.h"
#include "host/vexil/script/ScriptSteps.h"
#include "host/vexil/snapshot/PngFile.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum : int {
    OkId = 1,
    ButtonId = 10,
    EditId = 11,
    ListId = 12,
    LabelId = 13,
    OpenModalId = 14,
    DisabledId = 15,
    DialogEditId = 21
};

// What the windows' parents were told, as (id, notification).
std::vector<std::pair<int, int>> notifications;
std::wstring modalText;
bool modalEndedByQuit = false;

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

HWND Child(HWND parent, const wchar_t* type, const wchar_t* text, int id, DWORD style = 0) {
    return CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, 10, 10 + 30 * (id % 10), 150, 24,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

// A modal loop as the dialogs run theirs: until OK is pressed, or WM_QUIT comes, which it passes on.
void RunModal(HWND owner) {
    HWND dialog = CreateWindowExW(0, L"ControlStepsWindow", L"Modal", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200,
                                  owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND edit = Child(dialog, L"Edit", L"", DialogEditId, ES_AUTOHSCROLL);
    Child(dialog, L"Button", L"OK", OkId);
    EnableWindow(owner, FALSE);
    bool ended = false;
    SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&ended));
    MSG message;
    while (!ended) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            modalEndedByQuit = true;
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    modalText = TextOf(edit);
    EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && lParam) {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        notifications.emplace_back(id, code);
        if (id == OpenModalId && code == BN_CLICKED)
            RunModal(window);
        if (id == OkId && code == BN_CLICKED)
            *reinterpret_cast<bool*>(GetWindowLongPtrW(window, GWLP_USERDATA)) = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class ControlSteps : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ControlStepsWindow";
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, L"ControlStepsWindow", L"Panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400,
                                 400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        Child(window, L"Button", L"Start", ButtonId);
        edit = Child(window, L"Edit", L"old", EditId, ES_AUTOHSCROLL);
        list = Child(window, L"ComboBox", L"", ListId, CBS_DROPDOWNLIST);
        for (const wchar_t* item : {L"No Hardware", L"JN Horolan Pod", L"Pulse Stim"})
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        Child(window, L"Static", L"Next recording in 5 s", LabelId);
        Child(window, L"Button", L"Open...", OpenModalId);
        EnableWindow(Child(window, L"Button", L"Off", DisabledId), FALSE);
        notifications.clear();
        modalText.clear();
        modalEndedByQuit = false;
    }
    void TearDown() override { DestroyWindow(window); }

    // The picture a snapshot step wrote, read back.
    Picture Snapshot(const std::string& control = "") {
        TempFolder pictures;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const std::wstring path = pictures / L"shot.png";
        std::string printed, error;
        Picture picture;
        EXPECT_EQ(Run("snapshot \"" + Utf8(path) + "\" " + control + "\n", &printed), 0) << printed;
        EXPECT_NE(printed.find("snapshot: " + Utf8(path) + "\n"), std::string::npos) << printed;
        EXPECT_TRUE(ReadPng(path, picture, error)) << error;
        CoUninitialize();
        return picture;
    }

    // Runs the steps; the exit code, with what the script printed.
    int Run(const std::string& steps, std::string* printed = nullptr) {
        TempFolder folder;
        std::ofstream((folder / L"steps.vxs").c_str()) << steps;
        MessageBoxAnswerer answerer;
        Script script(answerer, HostClock::Instance());
        AddControlSteps(script, nullptr);
        AddSnapshotStep(script, nullptr);
        testing::internal::CaptureStdout();
        int exitCode = script.Load(folder / L"steps.vxs") ? script.Run() : -1;
        std::string output = testing::internal::GetCapturedStdout();
        if (printed)
            *printed = output;
        return exitCode;
    }

    bool Told(int id, int code) const {
        for (const auto& [toldId, toldCode] : notifications)
            if (toldId == id && toldCode == code)
                return true;
        return false;
    }

    HWND window = nullptr;
    HWND edit = nullptr;
    HWND list = nullptr;
};

TEST_F(ControlSteps, ClickTypeAndReadWorkTheControlsAsAUserWould) {
    std::string printed;
    ASSERT_EQ(
        Run("click 10\ntype 11 \"ten s\"\nread 11\nread 13\nread 15\ntype 12 \"Pulse Stim\"\n", &printed), 0)
        << printed;
    EXPECT_TRUE(Told(ButtonId, BN_CLICKED));
    // The old text was replaced as typed, each key telling the parent of the change.
    EXPECT_EQ(TextOf(edit), L"ten s");
    EXPECT_TRUE(Told(EditId, EN_CHANGE));
    EXPECT_NE(printed.find("> read 11\ncontrol: 11 ten s\n> read 13\ncontrol: 13 Next recording in 5 s\n"
                           "> read 15\ncontrol: 15 Off (disabled)\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(Told(ListId, CBN_SELCHANGE));
}

TEST_F(ControlSteps, TypingNothingEmptiesTheEdit) {
    ASSERT_EQ(Run("type 11 \"\"\n"), 0);
    EXPECT_EQ(TextOf(edit), L"");
    EXPECT_TRUE(Told(EditId, EN_CHANGE));
}

TEST_F(ControlSteps, ControlsAUserCannotWorkEndTheScriptWithTheReason) {
    struct Case {
        std::string step;
        std::string said;
    } cases[] = {
        {"click 99\n", "error: no enabled window of the extension has a control 99\n"},
        {"click 15\n", "error: the control 15 is disabled\n"},
        {"type 13 text\n", "error: the control 13 takes no typing\n"},
        {"type 12 Nothing\n", "error: the combo box 12 has no item Nothing\n"},
        {"read 99\n", "error: no window of the extension has a control 99\n"},
        {"click\n", "error: click takes a control id\n"},
        {"type 11\n", "error: type takes a control id and a text\n"},
        {"snapshot\n", "error: snapshot takes a file and a control id or none\n"},
        {"snapshot a.png 99\n", "error: no window of the extension has a control 99\n"},
    };
    for (const Case& c : cases) {
        std::string printed;
        EXPECT_EQ(Run(c.step + "click 10\n", &printed), 1) << c.step;
        EXPECT_NE(printed.find(c.said + "error: line 1: the step failed\n"), std::string::npos)
            << c.step << printed;
    }
    // None of the steps after a failed one ran.
    EXPECT_FALSE(Told(ButtonId, BN_CLICKED));
}

// A click that opens a modal loop does not hold up the script: the next steps work the modal window, and
// the step after the loop ends runs in the window beneath.
TEST_F(ControlSteps, TheStepsAfterAClickThatOpensAModalLoopRunInsideIt) {
    std::string printed;
    ASSERT_EQ(Run("click 14\ntype 21 inside\nclick 1\nclick 10\nread 11\n", &printed), 0) << printed;
    EXPECT_EQ(modalText, L"inside");
    EXPECT_FALSE(modalEndedByQuit);
    EXPECT_EQ(notifications.back(), std::make_pair(+ButtonId, +BN_CLICKED));
    EXPECT_NE(printed.find("control: 11 old\n"), std::string::npos) << printed;
    // While the modal window is open the window it disabled cannot be worked.
    EXPECT_EQ(Run("click 14\nclick 10\n", &printed), 1);
    EXPECT_NE(printed.find("error: no enabled window of the extension has a control 10\n"), std::string::npos)
        << printed;
}

TEST_F(ControlSteps, AScriptThatEndsInsideAModalLoopLeavesIt) {
    EXPECT_EQ(Run("click 14\ntype 21 left\n"), 0);
    EXPECT_TRUE(modalEndedByQuit);
    EXPECT_EQ(modalText, L"left");
    // The quit went no further than the script's own loop.
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    // A failing step inside the loop ends it too, with the script's exit code.
    EXPECT_EQ(Run("click 14\nclick 99\n"), 1);
}

// A window's snapshot holds its frame and children, and a popup it owns in front of it where the screen shows
// the popup, over white where neither is; a control's holds only the control.
TEST_F(ControlSteps, SnapshotsShowWhatTheScreenShowsOfTheWindow) {
    WNDCLASSW popupClass{};
    popupClass.lpfnWndProc = DefWindowProcW;
    popupClass.hInstance = GetModuleHandleW(nullptr);
    popupClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    popupClass.lpszClassName = L"ControlStepsPopup";
    RegisterClassW(&popupClass);
    HWND popup = CreateWindowExW(0, L"ControlStepsPopup", L"", WS_POPUP | WS_VISIBLE, 350, 100, 100, 50, window,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    const Picture whole = Snapshot();
    DestroyWindow(popup);
    ASSERT_EQ(whole.width, 450);
    ASSERT_EQ(whole.height, 400);
    auto colour = [](const Picture& picture, int x, int y) {
        const BYTE* pixel = picture.Pixel(x, y);
        return RGB(pixel[2], pixel[1], pixel[0]);
    };
    EXPECT_EQ(colour(whole, 420, 120), RGB(0, 0, 0)) << "the popup, beyond the window";
    EXPECT_EQ(colour(whole, 420, 300), RGB(255, 255, 255)) << "neither window";
    EXPECT_NE(colour(whole, 200, 300), RGB(255, 255, 255)) << "the window's own background";

    const Picture label = Snapshot("13");
    EXPECT_EQ(label.width, 150);
    EXPECT_EQ(label.height, 24);
}

} // namespace
