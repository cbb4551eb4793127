// Balloons as real windows: where they open, what they show, how their options close them, and both
// drawing paths through a theme library that the test controls.
#include "controls/BalloonHelp.h"
#include "owl/MemoryDC.h"
#include "owl/WindowDCs.h"
#include "tests/controls/FakeTheme.h"
#include "tests/controls/ModalSteps.h"

#include <gtest/gtest.h>

#include <functional>

using OWL::TPoint;
using OWL::TRect;
using WTL::CBalloonHelp;

namespace {

// Opens real balloon windows at chosen screen points and checks their geometry, region, pixels and
// lifetime. The fixture installs a fake theme library, set to unthemed before each test, and
// measures the work area from which the tests derive their anchors. Where a balloon deletes itself
// after a timer or input, the test creates it as a Tracked object, whose destructor sets a flag
// that can still be read once the object is gone. Such tests pump messages until the flag is set,
// and those that send real input first put a window of their own thread in its path.
constexpr unsigned NoFades = CBalloonHelp::DisableFadeIn | CBalloonHelp::DisableFadeOut;
constexpr unsigned Layout = CBalloonHelp::DefaultLayout;

// The area without the taskbar. A point outside every monitor yields the nearest one, so the
// result does not depend on the point being visible.
TRect WorkAreaAt(const TPoint& point) {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

TRect RectOf(HWND window) {
    TRect rect;
    GetWindowRect(window, &rect);
    return rect;
}

// A balloon on the heap that records its deletion.
struct Tracked : CBalloonHelp {
    // The flag belongs to the test and must outlive the balloon, because the destructor writes to
    // it.
    explicit Tracked(bool* deleted) : deleted_(deleted) { *deleted_ = false; }
    ~Tracked() override { *deleted_ = true; }
    bool* deleted_;
};

class Balloon : public ::testing::Test {
protected:
    void SetUp() override {
        // A test that wants another theme mode sets it before it creates its balloon.
        theme = &FakeTheme::Install();
        theme->mode = FakeTheme::Unthemed;
        work = WorkAreaAt({0, 0});
    }
    // Pixels of the balloon's whole window as WM_PRINT paints them.
    struct Picture {
        // The order of the members matters. The rectangle is declared before the bitmap, which
        // takes its size from it, and the DC comes last, so it is destroyed before the bitmap that
        // is selected into it.
        Picture(CBalloonHelp& balloon, UINT parts)
            : rect(RectOf(balloon.m_hWnd)), bits(Screen(), rect.Width(), rect.Height()) {
            dc.SelectObject(bits);
            // WM_PRINT draws into the given DC, so windows that cover the balloon on screen do not
            // affect the pixels.
            balloon.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc.GetHandle()), parts);
        }
        // The bitmap takes its colour format from the screen; one made compatible with a fresh
        // memory DC would be monochrome.
        static HDC Screen() {
            static OWL::TScreenDC screen;
            return screen;
        }
        // Coordinates count from the upper left corner of the window, also in a picture of the
        // client area alone.
        COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
        TRect rect;
        OWL::TBitmap bits;
        OWL::TMemoryDC dc;
    };

    // A plain window of this thread for the user's mouse to be over: it takes the clicks (SS_NOTIFY) and opens
    // no context menu on a right click, as an edit control would.
    HWND WindowUnderTheMouse() const {
        // Covers 100 to 400 pixels from the work area's corner in both directions. The mouse tests
        // put the cursor at 200 and anchor their balloons at 600, so the cursor is over this
        // window and not over the balloon. The caller destroys it.
        return CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_NOTIFY, work.left + 100,
                               work.top + 100, 300, 300, nullptr, nullptr, nullptr, nullptr);
    }

    FakeTheme* theme = nullptr;
    TRect work;
};

TEST_F(Balloon, OpensAboveALowerLeftAnchorWithItsStemPointingAtIt) {
    CBalloonHelp balloon;
    TPoint anchor(work.left + 100, work.bottom - 100);
    balloon.SetAnchorPoint(anchor);
    ASSERT_TRUE(balloon.Create(nullptr, L"A title", L"Some content that explains the field.", nullptr,
                               NoFades, nullptr, 0, Layout));
    EXPECT_TRUE(balloon.IsWindowVisible());
    wchar_t title[32] = {};
    balloon.GetWindowText(title, 32);
    EXPECT_STREQ(title, L"A title");
    // Quadrant 2 is the lower left, where this anchor lies; the balloon therefore opens upwards.
    EXPECT_EQ(balloon.GetQuadrant(), 2);

    TRect rect = RectOf(balloon.m_hWnd);
    EXPECT_EQ(rect.bottom - 2, anchor.y) << "the tip is 2 pixels above the bottom edge";
    // The stem's tip lies a quarter of the way along the width less 20, but at least 8 pixels in.
    // A balloon 180 wide has its tip at (180 - 20) / 4 = 40, so its left edge is 40 pixels left of
    // the anchor.
    int tipX = std::max(8, (rect.Width() - 20) / 4);
    EXPECT_EQ(rect.left + tipX, anchor.x);
    EXPECT_TRUE(GetWindowLongW(balloon.m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    // GetWindowRgn copies into a region that must already exist. The copy belongs to the test, and
    // its coordinates are relative to the window, not to the screen.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(balloon.m_hWnd, region), ERROR);
    // The tip is 2 pixels above the bottom edge, so this point is 3 rows further up and one column
    // to the right.
    EXPECT_TRUE(PtInRegion(region, tipX + 1, rect.Height() - 5)) << "inside the stem near its tip";
    // The stem takes the lowest 20 rows, which makes this the last row of the body, at its left
    // corner.
    EXPECT_FALSE(PtInRegion(region, 0, rect.Height() - 21)) << "the rounded body leaves its corner out";
    DeleteObject(region);
}

TEST_F(Balloon, NearTheRightEdgeItMovesLeftAndTheStemStillPointsAtTheAnchor) {
    CBalloonHelp balloon;
    // Only 3 pixels remain to the right of the anchor, so the balloon has to shift left while its
    // stem stays.
    TPoint anchor(work.right - 3, work.top + 150);
    balloon.SetAnchorPoint(anchor);
    ASSERT_TRUE(balloon.Create(nullptr, L"Edge", L"Content", nullptr, NoFades, nullptr, 0, Layout));
    TRect rect = RectOf(balloon.m_hWnd);
    EXPECT_EQ(balloon.GetQuadrant(), 0);
    EXPECT_LE(rect.right, work.right);
    EXPECT_EQ(rect.top + 1, anchor.y);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(balloon.m_hWnd, region), ERROR);
    bool nearTip = false;
    // Looks two rows below the tip, from the anchor's column to 3 pixels left of it. The stem is
    // slanted and narrow there, so one hit among the four columns is enough.
    for (int dx = 0; dx <= 3 && !nearTip; ++dx)
        nearTip = PtInRegion(region, anchor.x - rect.left - dx, 3);
    EXPECT_TRUE(nearTip);
    DeleteObject(region);
}

TEST_F(Balloon, IconsAndTheHeaderHeight) {
    CBalloonHelp balloon;
    balloon.SetAnchorPoint({work.left + 300, work.top + 300});
    balloon.SetIconResource(32515);
    EXPECT_TRUE(balloon.HasIcon());
    ASSERT_TRUE(balloon.Create(nullptr, nullptr, nullptr, nullptr, NoFades, nullptr, 0, Layout));
    // An empty title and content: a header as high as the icon, and the gap below it.
    RECT client{};
    balloon.GetClientRect(&client);
    // The icon is 16 by 16, and the gap below the header adds 8 to the height.
    EXPECT_EQ(TRect(client).Size(), OWL::TSize(16, 24));
    // The frame adds 8 pixels on each side, and the stem another 20 in height: 16 + 16 = 32 and 24
    // + 16 + 20 = 60.
    EXPECT_EQ(RectOf(balloon.m_hWnd).Size(), OWL::TSize(32, 60));

    balloon.SetIconResource(1);
    EXPECT_FALSE(balloon.HasIcon()) << "an id that does not load leaves no icon";

    CBalloonHelp closable;
    closable.SetAnchorPoint({work.left + 300, work.top + 300});
    ASSERT_TRUE(closable.Create(nullptr, nullptr, nullptr, nullptr, NoFades | CBalloonHelp::ShowCloseButton,
                                nullptr, 0, Layout));
    closable.GetClientRect(&client);
    // Without an icon the close button of 14 by 14 sets the header's size, and the gap of 8 makes
    // the height 22.
    EXPECT_EQ(TRect(client).Size(), OWL::TSize(14, 22)) << "as high as the close button";
}

TEST_F(Balloon, IconsFromHandlesAndImageLists) {
    CBalloonHelp balloon;
    balloon.SetAnchorPoint({work.left + 300, work.top + 300});
    HICON information = LoadIconW(nullptr, IDI_INFORMATION);
    balloon.SetIcon(information);
    // An icon given by handle counts with the system's icon size, not with the 16 pixels of one
    // loaded by its id.
    EXPECT_EQ(balloon.IconSize(), OWL::TSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    balloon.SetIcon(nullptr);
    EXPECT_FALSE(balloon.HasIcon());

    HIMAGELIST list = ImageList_Create(20, 12, ILC_COLOR24 | ILC_MASK, 1, 0);
    // The only image added, so it has index 0 and index 3 below has none.
    ImageList_AddIcon(list, information);
    balloon.SetIconImageList(list, 0);
    EXPECT_EQ(balloon.IconSize(), OWL::TSize(20, 12));
    balloon.SetIconImageList(list, 3);
    EXPECT_FALSE(balloon.HasIcon()) << "an index without an image leaves no icon";
    balloon.SetIconImageList(nullptr, 0);
    EXPECT_FALSE(balloon.HasIcon());
    // The list still belongs to the test, which destroys it after the balloon was given null in
    // its place.
    ImageList_Destroy(list);
}

TEST_F(Balloon, FontsAndColoursChangeWhatIsDrawn) {
    CBalloonHelp balloon;
    balloon.SetAnchorPoint({work.left + 300, work.top + 300});
    ASSERT_TRUE(balloon.Create(nullptr, L"Title", L"Content", nullptr, NoFades, nullptr, 0, Layout));
    const TRect before = RectOf(balloon.m_hWnd);

    LOGFONTW large{};
    // A negative height asks for characters 40 pixels high, large enough to exceed the 20 extra
    // pixels expected below.
    large.lfHeight = -40;
    wcscpy(large.lfFaceName, L"Tahoma");
    HFONT first = CreateFontIndirectW(&large);
    balloon.SetContentFont(first);
    EXPECT_GT(RectOf(balloon.m_hWnd).Height(), before.Height() + 20) << "the larger content font is laid out";
    // The same description but another handle. Setting a font hands it over to the balloon, which
    // deletes the previous one, so a caller must not delete or reuse a font it has set.
    balloon.SetContentFont(CreateFontIndirectW(&large));
    EXPECT_EQ(GetObjectType(first), 0u) << "the balloon deleted the font it had";
    HFONT title = CreateFontIndirectW(&large);
    balloon.SetTitleFont(title);
    // Were the old font deleted without comparing the handles, this call would destroy the very
    // font it sets.
    balloon.SetTitleFont(title);
    EXPECT_EQ(GetObjectType(title), static_cast<DWORD>(OBJ_FONT)) << "setting the same font again keeps it";

    balloon.SetBackgroundColour(RGB(0, 0, 255));
    balloon.SetForegroundColour(RGB(255, 255, 0));
    Picture client(balloon, PRF_CLIENT | PRF_ERASEBKGND);
    // The margin is 8 pixels wide, so 10 pixels from the lower right corner is just inside the
    // client area and clear of the text.
    EXPECT_EQ(client.At(client.rect.Width() - 10, client.rect.Height() - 10), RGB(0, 0, 255));
    bool textSeen = false;
    // Smoothed edges of letters have mixed colours; one pixel of the pure colour anywhere is proof
    // enough.
    for (int y = 0; y < client.rect.Height() && !textSeen; ++y)
        for (int x = 0; x < client.rect.Width() && !textSeen; ++x)
            textSeen = client.At(x, y) == RGB(255, 255, 0);
    EXPECT_TRUE(textSeen) << "the texts are drawn in the foreground colour";
}

// The launched balloon of the thread with that title, or null.
HWND LaunchedBalloon(const wchar_t* title) {
    // The callback must convert to a plain function pointer and so cannot capture; the title and
    // the result travel through the LPARAM.
    struct Search {
        const wchar_t* title;
        HWND found;
    } search{title, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<Search*>(parameter);
            wchar_t name[32] = {}, text[64] = {};
            GetClassNameW(window, name, 32);
            GetWindowTextW(window, text, 64);
            // Both the class and the title must match, since other windows of the thread and other
            // balloons may be open.
            if (wcscmp(name, L"XPBalloonHelp") == 0 && wcscmp(text, s->title) == 0)
                s->found = window;
            // Returning FALSE ends the enumeration at the first match.
            return !s->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(Balloon, LaunchedBalloonsDeleteThemselves) {
    ASSERT_TRUE(CBalloonHelp::LaunchBalloon(L"Launched", L"At a point",
                                            POINT{work.left + 200, work.top + 200}, 32516, NoFades, nullptr));
    HWND atPoint = LaunchedBalloon(L"Launched");
    ASSERT_NE(atPoint, nullptr);
    // SendMessageW returns only after the close was handled, and with fades disabled the window is
    // already gone then, without any pumping.
    SendMessageW(atPoint, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(atPoint));

    HWND anchor = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, work.left + 100, work.top + 100,
                                  40, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(CBalloonHelp::LaunchBalloon(L"At a window", L"Its centre", anchor, 32515, NoFades, nullptr));
    HWND atWindow = LaunchedBalloon(L"At a window");
    ASSERT_NE(atWindow, nullptr);
    // The balloon is closed before the window it is anchored to is destroyed.
    SendMessageW(atWindow, WM_CLOSE, 0, 0);
    DestroyWindow(anchor);

    // The texts from the library's string table.
    ASSERT_TRUE(CBalloonHelp::LaunchBalloon(18208, 18208, POINT{work.left + 200, work.top + 200}, 32516,
                                            NoFades, nullptr));
    // The string 18208 of the table reads "Untitled", and it serves as title and content alike.
    HWND fromTable = LaunchedBalloon(L"Untitled");
    ASSERT_NE(fromTable, nullptr);
    SendMessageW(fromTable, WM_CLOSE, 0, 0);

    // Created and destroyed at once to get a handle that no longer names a window. As the parent
    // it makes the creation fail, and the launch must then report false and leave no balloon
    // behind.
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_FALSE(CBalloonHelp::LaunchBalloon(L"No window", L"", POINT{0, 0}, 32516, NoFades, gone));
    EXPECT_EQ(LaunchedBalloon(L"No window"), nullptr);
}

TEST_F(Balloon, TheTimeoutClosesOnceAndZeroSetsNoTimer) {
    bool deleted = false;
    auto* timed = new Tracked(&deleted);
    timed->SetAnchorPoint({work.left + 200, work.top + 200});
    ASSERT_TRUE(timed->Create(nullptr, L"Timed", L"Goes", nullptr, NoFades | CBalloonHelp::DeleteThisOnClose,
                              nullptr, 50, Layout));
    // The pointer is no longer valid once the balloon has deleted itself, so only the flag is
    // read.
    EXPECT_TRUE(PumpUntil([&] { return deleted; }, 2000));

    CBalloonHelp lasting;
    lasting.SetAnchorPoint({work.left + 200, work.top + 200});
    ASSERT_TRUE(lasting.Create(nullptr, L"Stays", L"Stays", nullptr, NoFades, nullptr, 0, Layout));
    // Three times the 50 milliseconds after which the first balloon closed.
    PumpMessages(150);
    EXPECT_TRUE(lasting.IsWindow());
}

TEST_F(Balloon, AKeyPressClosesEveryBalloonThatAskedForItButAReleaseDoesNot) {
    bool firstDeleted = false, secondDeleted = false;
    auto* first = new Tracked(&firstDeleted);
    auto* second = new Tracked(&secondDeleted);
    unsigned options = NoFades | CBalloonHelp::CloseOnKeyPress | CBalloonHelp::DeleteThisOnClose;
    first->SetAnchorPoint({work.left + 200, work.top + 200});
    second->SetAnchorPoint({work.left + 400, work.top + 200});
    ASSERT_TRUE(first->Create(nullptr, L"One", L"One", nullptr, options, nullptr, 0, Layout));
    ASSERT_TRUE(second->Create(nullptr, L"Two", L"Two", nullptr, options, nullptr, 0, Layout));
    // The keys go to a window of this thread that has the focus, as the user's keys would.
    HWND target = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, work.left, work.top, 100, 20,
                                  nullptr, nullptr, nullptr, nullptr);
    // Injected keys go to the focus window of the foreground thread, so the test's window needs
    // both the foreground and the focus.
    SetForegroundWindow(target);
    SetFocus(target);
    PumpMessages(20);

    INPUT key{};
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = 'A';
    // The release is sent first, without a press, because a press would already close both
    // balloons.
    key.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &key, sizeof key);
    PumpMessages(50);
    EXPECT_FALSE(firstDeleted);
    EXPECT_FALSE(secondDeleted);

    key.ki.dwFlags = 0;
    SendInput(1, &key, sizeof key);
    EXPECT_TRUE(PumpUntil([&] { return firstDeleted && secondDeleted; }));
    // Releases the key again, so that it does not stay down for later tests or the rest of the
    // desktop.
    key.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &key, sizeof key);
    PumpMessages(20);
    DestroyWindow(target);
}

// Moves the cursor as the user's mouse would.
void MoveMouseTo(const TPoint& point) {
    INPUT move{};
    move.type = INPUT_MOUSE;
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // Absolute moves use a scale of 65536 steps across the primary screen. The added 1 keeps the
    // conversion back to pixels from landing one short: on a screen 1920 wide, x = 300 gives 10240
    // + 1, which maps back to 300.
    move.mi.dx = MulDiv(point.x, 65536, width) + 1;
    move.mi.dy = MulDiv(point.y, 65536, height) + 1;
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &move, sizeof move);
}

TEST_F(Balloon, MovingTheMouseBeyondTheToleranceCloses) {
    // The moves are the user's, over a window of this thread.
    TPoint start(work.left + 200, work.top + 200);
    HWND under = WindowUnderTheMouse();
    MoveMouseTo(start);
    PumpMessages(20);
    POINT cursor{};
    GetCursorPos(&cursor);
    // The tolerance is checked to the pixel, so the cursor must really stand at the start before
    // the balloon is created.
    ASSERT_EQ(TPoint(cursor), start);
    bool deleted = false;
    auto* balloon = new Tracked(&deleted);
    balloon->SetAnchorPoint({work.left + 600, work.top + 600});
    ASSERT_TRUE(balloon->Create(nullptr, L"Hover", L"Moves", nullptr,
                                NoFades | CBalloonHelp::CloseOnMouseMove | CBalloonHelp::DeleteThisOnClose,
                                nullptr, 0, Layout));
    // Three pixels on both axes at once must not close the balloon: each axis is judged by itself,
    // not their sum.
    MoveMouseTo(start.OffsetBy(3, -3));
    PumpMessages(60);
    EXPECT_FALSE(deleted) << "3 pixels are within the tolerance";
    // Just one pixel further right than the last position, but 4 from the start. The distance is
    // measured from where the mouse was when the balloon opened, so slow movement closes it too.
    MoveMouseTo(start.OffsetBy(4, 0));
    EXPECT_TRUE(PumpUntil([&] { return deleted; }));
    DestroyWindow(under);
}

TEST_F(Balloon, ButtonsCloseAsTheOptionsSay) {
    HWND under = WindowUnderTheMouse();
    MoveMouseTo({work.left + 200, work.top + 200});
    PumpMessages(20);
    bool deleted = false;
    auto* balloon = new Tracked(&deleted);
    balloon->SetAnchorPoint({work.left + 600, work.top + 600});
    ASSERT_TRUE(balloon->Create(nullptr, L"Buttons", L"Right press", nullptr,
                                NoFades | CBalloonHelp::CloseOnRButtonDown | CBalloonHelp::DeleteThisOnClose,
                                nullptr, 0, Layout));
    auto click = [](DWORD down, DWORD up) {
        INPUT press[2] = {};
        press[0].type = press[1].type = INPUT_MOUSE;
        press[0].mi.dwFlags = down;
        press[1].mi.dwFlags = up;
        // Press and release go in with one call, so no other input can come between them.
        SendInput(2, press, sizeof press[0]);
    };
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    PumpMessages(60);
    EXPECT_FALSE(deleted) << "the left button is not among the options";
    click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    EXPECT_TRUE(PumpUntil([&] { return deleted; }));
    // The release follows the press that closed the balloon; it is handled here, not by the next test's windows.
    PumpMessages(60);
    DestroyWindow(under);
}

TEST_F(Balloon, WithFadingAllowedItStillShowsAndCloses) {
    bool deleted = false;
    auto* balloon = new Tracked(&deleted);
    balloon->SetAnchorPoint({work.left + 300, work.top + 300});
    ASSERT_TRUE(balloon->Create(nullptr, L"Fades", L"Perhaps", nullptr, CBalloonHelp::DeleteThisOnClose,
                                nullptr, 0, Layout));
    EXPECT_TRUE(balloon->IsWindowVisible());
    // A fade out may delay the end, and whether the balloon fades is left open here. The test
    // therefore pumps until the object is deleted instead of expecting it at once.
    balloon->HideBalloon();
    EXPECT_TRUE(PumpUntil([&] { return deleted; }));
}

TEST_F(Balloon, ATrackingAnchorFollowsItsWindow) {
    HWND followed = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, work.left + 100, work.top + 100,
                                    80, 40, nullptr, nullptr, nullptr, nullptr);
    CBalloonHelp balloon;
    balloon.SetTrackingAnchor(nullptr, followed);
    ASSERT_TRUE(balloon.Create(nullptr, L"Follows", L"The window", nullptr, NoFades, nullptr, 0, Layout));
    // With no point given the anchor is the window's centre: 100 + 80 / 2 = 140 and 100 + 40 / 2 =
    // 120.
    EXPECT_EQ(balloon.GetAnchor(), TPoint(work.left + 140, work.top + 120));
    TRect before = RectOf(balloon.m_hWnd);
    SetWindowPos(followed, nullptr, work.left + 150, work.top + 130, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window moved by 50 and 30, and the balloon has followed by the time SetWindowPos
    // returns.
    EXPECT_EQ(RectOf(balloon.m_hWnd), before.OffsetBy(50, 30));

    // A fixed anchor no longer follows.
    balloon.SetAnchorWindow(followed);
    // Read after the change of anchor, so that only a movement caused by the next SetWindowPos
    // would show.
    TRect fixed = RectOf(balloon.m_hWnd);
    SetWindowPos(followed, nullptr, work.left + 100, work.top + 100, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(RectOf(balloon.m_hWnd), fixed);
    DestroyWindow(followed);
}

TEST_F(Balloon, TheCloseButtonAndDeactivationClose) {
    CBalloonHelp closable;
    closable.SetAnchorPoint({work.left + 300, work.top + 300});
    ASSERT_TRUE(closable.Create(nullptr, L"Close me", L"With the button", nullptr,
                                NoFades | CBalloonHelp::ShowCloseButton, nullptr, 0, Layout));
    RECT client{};
    closable.GetClientRect(&client);
    // The button of 14 by 14 sits in the upper right corner of the client area, so 5 pixels in
    // from both edges is on it.
    LPARAM onButton = MAKELPARAM(client.right - 5, 5);
    // The lower left of the client area, far from the button.
    closable.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, client.bottom - 2));
    closable.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, client.bottom - 2));
    PumpMessages(30);
    EXPECT_TRUE(closable.IsWindow()) << "a click beside the button";
    closable.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onButton);
    closable.SendMessage(WM_LBUTTONUP, 0, onButton);
    EXPECT_TRUE(PumpUntil([&] { return !closable.IsWindow(); }));

    CBalloonHelp staying, leaving;
    staying.SetAnchorPoint({work.left + 300, work.top + 300});
    leaving.SetAnchorPoint({work.left + 300, work.top + 300});
    ASSERT_TRUE(staying.Create(nullptr, L"Stays", L"Stays", nullptr, NoFades, nullptr, 0, Layout));
    ASSERT_TRUE(leaving.Create(nullptr, L"Goes", L"Goes", nullptr,
                               NoFades | CBalloonHelp::CloseOnAppDeactivate, nullptr, 0, Layout));
    // The message is sent directly, so no real switch to another application is needed. This
    // balloon lacks the option and must ignore it.
    staying.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    leaving.SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    PumpMessages(30);
    EXPECT_TRUE(leaving.IsWindow()) << "activation is not deactivation";
    leaving.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_TRUE(PumpUntil([&] { return !leaving.IsWindow(); }));
    EXPECT_TRUE(staying.IsWindow());
}

TEST_F(Balloon, ABalloonWhoseWindowCannotBeMadeIsDeleted) {
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    bool deleted = false;
    auto* balloon = new Tracked(&deleted);
    // With DeleteThisOnClose a failed Create has already deleted the object when it returns, so
    // the caller must not touch the pointer afterwards.
    EXPECT_FALSE(balloon->Create(gone, L"No", L"Window", nullptr, NoFades | CBalloonHelp::DeleteThisOnClose,
                                 nullptr, 0, Layout));
    EXPECT_TRUE(deleted);

    // This balloon lives on the stack, where deleting itself would be fatal; the option must not
    // be given for such an object.
    CBalloonHelp kept;
    EXPECT_FALSE(kept.Create(gone, L"No", L"Window", nullptr, NoFades, nullptr, 0, Layout));
    EXPECT_FALSE(kept.IsWindow()) << "without the option the owner keeps the object";
}

// Counts the frame recalculations that a new window region causes.
int ncCalcSizes;
// A hook procedure gets no parameter of its own, so the window to watch and the count are global.
HWND watched;
LRESULT CALLBACK CountNcCalcSize(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // With a negative code the hook must only pass the call on.
    if (code >= 0 && call->hwnd == watched && call->message == WM_NCCALCSIZE)
        ++ncCalcSizes;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(Balloon, AnUnchangedRegionIsNotSetAgain) {
    CBalloonHelp balloon;
    balloon.SetAnchorPoint({work.left + 300, work.top + 300});
    ASSERT_TRUE(balloon.Create(nullptr, L"Same", L"Same text", nullptr, NoFades, nullptr, 0, Layout));
    watched = balloon.m_hWnd;
    // Installed after Create, so the messages of the window's creation are not counted. A hook for
    // a thread of the same process needs no module handle.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountNcCalcSize, nullptr, GetCurrentThreadId());
    ncCalcSizes = 0;
    // Nothing has changed since Create, so the same region results and must not be set again,
    // which would recalculate the frame and repaint.
    balloon.Reposition();
    EXPECT_EQ(ncCalcSizes, 0);
    balloon.SetContent(L"A different and much longer text that changes the region");
    EXPECT_GT(ncCalcSizes, 0);
    UnhookWindowsHookEx(hook);
}

TEST_F(Balloon, ThemedDrawingUsesTheStyleAndItsRegions) {
    // Must come before Create, which already computes the region from the style.
    theme->mode = FakeTheme::Themed;
    CBalloonHelp balloon;
    balloon.SetAnchorPoint({work.left + 300, work.top + 300});
    ASSERT_TRUE(balloon.Create(nullptr, L"Styled", L"Styled content", nullptr, NoFades, nullptr, 0, Layout));
    TRect rect = RectOf(balloon.m_hWnd);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(balloon.m_hWnd, region), ERROR);
    // The stem takes the first 20 rows, so row 25 is near the top of the body, where rounding
    // would leave column 0 out.
    EXPECT_TRUE(PtInRegion(region, 0, 25)) << "the style's rectangular body, not the rounded one";
    DeleteObject(region);

    Picture frame(balloon, PRF_NONCLIENT);
    // Column 3 lies within the 8 pixel margin, which belongs to the frame and not to the client
    // area.
    EXPECT_EQ(frame.At(3, rect.Height() / 2), FakeTheme::BackgroundMark);
    Picture client(balloon, PRF_CLIENT);
    // The client area starts 8 pixels from the left and, below the stem, 20 + 8 = 28 from the top;
    // the point is 2 pixels inside it.
    EXPECT_EQ(client.At(8 + 2, 28 + 2), FakeTheme::TextMark) << "the title drawn by the style";
    EXPECT_GT(theme->opened, 0);
    EXPECT_EQ(theme->lookups["IsAppThemed"], 1) << "each procedure is bound once";
    EXPECT_EQ(theme->lookups["DrawThemeText"], 1);
}

TEST_F(Balloon, TheBindingAnswersFailureForAMissingProcedure) {
    theme->mode = FakeTheme::Themed;
    theme->missing.insert("DrawThemeParentBackground");
    EXPECT_EQ(ZELLinkingUtils::UxThemeDLL::DrawThemeParentBackground(nullptr, nullptr, nullptr),
              ZELLinkingUtils::UxThemeDLL::Unbound);
    // From here on the library does offer the procedure. The second call must fail nevertheless,
    // and the single lookup shows that the binding was not tried again.
    theme->missing.clear();
    EXPECT_EQ(ZELLinkingUtils::UxThemeDLL::DrawThemeParentBackground(nullptr, nullptr, nullptr),
              ZELLinkingUtils::UxThemeDLL::Unbound)
        << "a failed binding stays failed and is never called";
    EXPECT_EQ(theme->lookups["DrawThemeParentBackground"], 1);
}

TEST_F(Balloon, EveryResultTypeHasItsFailureWhenTheProcedureIsMissing) {
    using ZELLinkingUtils::UxThemeDLL;
    // The test's library has none of these procedures; each is looked up once, however often it is called.
    const struct {
        const char* name;
        // What counts as failure depends on the result type: Unbound for an HRESULT, FALSE for a
        // BOOL, null for a handle and 0 for a colour, size or set of flags.
        std::function<bool()> failed;
    } cases[] = {
        {"GetThemeColor",
         [] {
             COLORREF colour = 0;
             return UxThemeDLL::GetThemeColor(nullptr, 1, 1, 0, &colour) == UxThemeDLL::Unbound;
         }},
        {"IsThemeActive", [] { return UxThemeDLL::IsThemeActive() == FALSE; }},
        {"GetWindowTheme", [] { return UxThemeDLL::GetWindowTheme(nullptr) == nullptr; }},
        {"GetThemeSysColor", [] { return UxThemeDLL::GetThemeSysColor(nullptr, COLOR_WINDOW) == 0; }},
        {"GetThemeSysColorBrush",
         [] { return UxThemeDLL::GetThemeSysColorBrush(nullptr, COLOR_WINDOW) == nullptr; }},
        {"GetThemeSysSize", [] { return UxThemeDLL::GetThemeSysSize(nullptr, SM_CXVSCROLL) == 0; }},
        {"GetThemeAppProperties", [] { return UxThemeDLL::GetThemeAppProperties() == 0; }},
        {"EnableTheming", [] { return UxThemeDLL::EnableTheming(TRUE) == UxThemeDLL::Unbound; }},
        {"SetThemeAppProperties",
         [] {
             // There is no result to compare, so returning from the call at all is the check.
             UxThemeDLL::SetThemeAppProperties(STAP_ALLOW_NONCLIENT);
             return true;
         }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.failed()) << c.name;
        // The first call looks the procedure up and fails; the second must give the same answer
        // from the remembered failure, which keeps the count at 1.
        EXPECT_TRUE(c.failed()) << c.name;
        EXPECT_EQ(theme->lookups[c.name], 1) << c.name;
    }
}

TEST_F(Balloon, AFailingThemeFallsBackToPlainDrawing) {
    // The theme library is present here but its calls fail, unlike the unthemed mode of the other
    // tests, so the balloon has to notice the failure itself.
    theme->mode = FakeTheme::Failing;
    CBalloonHelp balloon;
    balloon.SetAnchorPoint({work.left + 300, work.top + 300});
    ASSERT_TRUE(balloon.Create(nullptr, L"Plain", nullptr, nullptr, NoFades | CBalloonHelp::ShowCloseButton,
                               nullptr, 0, Layout));
    TRect rect = RectOf(balloon.m_hWnd);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(balloon.m_hWnd, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 21)) << "the plain rounded body";
    DeleteObject(region);

    COLORREF background = GetSysColor(COLOR_INFOBK), foreground = GetSysColor(COLOR_INFOTEXT);
    Picture frame(balloon, PRF_NONCLIENT);
    // Inside the margin, past the one pixel of frame checked at column 0.
    EXPECT_EQ(frame.At(3, rect.Height() / 2), background);
    EXPECT_EQ(frame.At(0, rect.Height() / 2), foreground) << "the region framed in the text colour";
    Picture client(balloon, PRF_CLIENT | PRF_ERASEBKGND);
    // Three pixels above the lower margin lies within the gap of 8 under the header, where no text
    // or button is drawn.
    EXPECT_EQ(client.At(8 + 1, rect.Height() - 8 - 3), background) << "the gap below the header";
    // The pictures above used WM_PRINT; this sends any pending WM_PAINT, so the ordinary painting
    // runs with the failing theme as well.
    EXPECT_NO_THROW(balloon.UpdateWindow());
}

} // namespace
