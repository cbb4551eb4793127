// The bitmap-and-text button in a dialog: its picture in the classic and the themed look, its click, its
// hover looks and its tooltip popup.
#include "controls/BmpTxtButton.h"
#include "tests/controls/EntryDialog.h"
#include "tests/controls/FakeApplication.h"
#include "tests/controls/FakeTheme.h"
#include "tests/controls/ModalSteps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

using ZELControls::TBmpTxtButton;

namespace {

// Pixels are compared with this exact value, so the glyph can be found wherever the button's
// layout puts it.
constexpr COLORREF GlyphBlue = RGB(0, 64, 192);

// The box around the pixels of a colour.
OWL::TRect BoxOf(const Picture& picture, COLORREF colour) {
    // Starts inside out so that the first match sets all four sides. Right and bottom are
    // exclusive: a single match at (4, 7) gives the box 4, 7, 5, 8. Without a match the box stays
    // inverted.
    OWL::TRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, y) == colour) {
                box.left = std::min<int>(box.left, x);
                box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x + 1);
                box.bottom = std::max<int>(box.bottom, y + 1);
            }
    return box;
}

// Pixels of column x, between the rows top and bottom, that are not of a colour.
int OthersInColumn(const Picture& picture, int x, int top, int bottom, COLORREF colour) {
    // Row `bottom` itself is not examined, and each comparison adds 0 or 1.
    int count = 0;
    for (int y = top; y < bottom; ++y)
        count += picture.At(x, y) != colour;
    return count;
}

// Looks at the whole picture, so a result of 0 proves that the colour occurs nowhere in it.
int Count(const Picture& picture, COLORREF colour) {
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            count += picture.At(x, y) == colour;
    return count;
}

// Holds one dialog with two buttons: `button` takes over the template's control, while `toolbar`
// is created from coordinates in the toolbar theme class. A derived fixture picks the look through
// `themed`, which `SetUp` reads.
class BmpTxtButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeApplication::Instance().visible = true;
        // The mode has to be set before the dialog is created, since the button must already have
        // the chosen look when `SetUp` checks it at its end.
        FakeTheme::Install().mode = themed ? FakeTheme::Themed : FakeTheme::Unthemed;
        // Both buttons are children of the dialog, which deletes them as OWL parents do, so the
        // fixture never does.
        button = new TBmpTxtButton(&dialog, ButtonId, L"Show the help");
        button->SetGlyphResource(202);
        toolbar = new TBmpTxtButton(&dialog, 2000, 200, 120, 40, 30, TBmpTxtButton::ToolbarTheme, false,
                                    L"Tool", false);
        toolbar->SetGlyphResource(202);
        ASSERT_TRUE(dialog.Create());
        // Focus goes to another control, and the default and focus looks are cleared, so that each
        // test starts from a plain resting button; otherwise the border pixels and `HasFocusLook`
        // would depend on the dialog's initial focus.
        SetFocus(GetDlgItem(dialog.GetHandle(), TimeEditId));
        button->SetDefault(false);
        button->SetFocusLook(false);
        window = button->GetHandle();
        ASSERT_EQ(button->IsThemed(), themed);
    }
    // Popups are counted over the whole thread, so one left open would be counted by the next test
    // as well.
    void TearDown() override { CloseBalloonsAndPopups(); }

    // `SendMessageW` returns only when the button has handled the move, so its state can be
    // checked at once. A negative x is packed as a signed 16-bit value and means a point left of
    // the client area.
    static void Move(HWND target, int x, int y) { SendMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    // Stands in for the passing of time: each message is one timer period to the button, however
    // fast the test runs.
    static void Tick(HWND target, int count = 1) {
        for (int i = 0; i < count; ++i)
            SendMessageW(target, WM_TIMER, 1, 0);
    }
    static size_t Popups() { return ThreadWindows(L"ZEL_Popup").size(); }
    void Click() {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }

    EntryDialog dialog;
    TBmpTxtButton* button = nullptr;
    TBmpTxtButton* toolbar = nullptr;
    HWND window = nullptr;
    bool themed = false;
};

class ThemedButtonTest : public BmpTxtButtonTest {
protected:
    void SetUp() override {
        // Must come before the base `SetUp`, which chooses the theme mode from it and asserts that
        // the button agrees.
        themed = true;
        BmpTxtButtonTest::SetUp();
    }
    void TearDown() override {
        BmpTxtButtonTest::TearDown();
        // The fake theme is shared by all tests, so it is put back to unthemed once the popups are
        // closed.
        FakeTheme::Install().mode = FakeTheme::Unthemed;
    }
};

TEST_F(BmpTxtButtonTest, PaintsARaisedFaceWithTheGlyphOnItAndSinksWhilePushed) {
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // Kept outside the block because the raised position is needed again to check the pushed one.
    OWL::TRect glyph;
    {
        Picture picture(window);
        glyph = BoxOf(picture, GlyphBlue);
        EXPECT_EQ(glyph.Width(), 15);
        EXPECT_EQ(glyph.Height(), 15);
        EXPECT_EQ(picture.At(picture.Width() - 1, picture.Height() - 1), GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(picture.At(glyph.left, glyph.top), face) << "the glyph's grey corner is see-through";
        EXPECT_EQ(Count(picture, Picture::Background), 0);
        EXPECT_LT(glyph.left, picture.Width() / 2) << "the caption stands beside the glyph";
    }
    // Pushes the button without a mouse press, so no capture or click is involved.
    SendMessageW(window, BM_SETSTATE, TRUE, 0);
    EXPECT_TRUE(button->IsPushed());
    Picture pushed(window);
    // The whole glyph moves one pixel right and down: a box starting at (10, 8) would start at
    // (11, 9), with its size unchanged.
    EXPECT_EQ(BoxOf(pushed, GlyphBlue), glyph.OffsetBy(1, 1));
    EXPECT_EQ(pushed.At(0, 0), GetSysColor(COLOR_3DSHADOW));
}

// A pushed look of its own: red, framed in green, which its top-left pixel makes see-through.
OWL::TBitmap* FramedRedGlyph() {
    HDC screen = GetDC(nullptr);
    auto* bitmap = new OWL::TBitmap(screen, 15, 15);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap->GetHandle());
    // `FillRect` leaves out the right and bottom edges, so `inside` covers 1 to 13 in both
    // directions: 13 by 13 red pixels within a green frame one pixel wide.
    const RECT whole{0, 0, 15, 15}, inside{1, 1, 14, 14};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0)), red = CreateSolidBrush(RGB(192, 0, 0));
    FillRect(memory, &whole, green);
    FillRect(memory, &inside, red);
    // The bitmap must be out of this device context before it is handed on, because GDI allows a
    // bitmap to be selected into only one at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(green);
    DeleteObject(red);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

TEST_F(BmpTxtButtonTest, EachCellOfTheGlyphIsSeeThroughInItsOwnCornersColourAndSettingItAgainKeepsIt) {
    OWL::TBitmap* down = FramedRedGlyph();
    // The second call passes the pointer the button already owns. If it deleted its old glyph
    // before taking the new one, it would be left with a deleted bitmap, and the paint below would
    // fail.
    button->SetGlyphBitmap(down, TBmpTxtButton::gtDown, OWL::AutoDelete);
    // The glyph it owns already, set again, as a panel refreshing its state does.
    button->SetGlyphBitmap(down, TBmpTxtButton::gtDown, OWL::AutoDelete);
    SendMessageW(window, BM_SETSTATE, TRUE, 0);
    {
        Picture pushed(window);
        EXPECT_EQ(Count(pushed, RGB(192, 0, 0)), 13 * 13);
        EXPECT_EQ(Count(pushed, RGB(0, 255, 0)), 0) << "the frame is see-through";
        // The pushed glyph replaces the normal one instead of being drawn over it.
        EXPECT_EQ(Count(pushed, GlyphBlue), 0);
    }
    SendMessageW(window, BM_SETSTATE, FALSE, 0);
    Picture raised(window);
    EXPECT_EQ(Count(raised, RGB(192, 0, 0)), 0);
    EXPECT_EQ(BoxOf(raised, GlyphBlue).Width(), 15);
}

TEST_F(BmpTxtButtonTest, ANewGlyphIsRedrawnAndTheSameOneAgainLeavesTheFaceAsDrawn) {
    OWL::TBitmap* down = FramedRedGlyph();
    // The order of the steps matters, as each is judged against the glyph the one before it left:
    // set, set again, then removed by null.
    const struct {
        const char* step;
        OWL::TBitmap* glyph;
        bool redrawn;
    } steps[] = {{"a new glyph", down, true}, {"the same glyph again", down, false}, {"none", nullptr, true}};
    for (const auto& s : steps) {
        // Empties the update region, so that any region found afterwards comes from
        // `SetGlyphBitmap` alone.
        ValidateRect(window, nullptr);
        button->SetGlyphBitmap(s.glyph, TBmpTxtButton::gtDown, OWL::AutoDelete);
        EXPECT_EQ(GetUpdateRect(window, nullptr, FALSE) != FALSE, s.redrawn) << s.step;
    }
}

TEST_F(BmpTxtButtonTest, AClickTellsTheDialog) {
    Click();
    auto clicks = dialog.NotificationsOf(BN_CLICKED);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].id, UINT(ButtonId));
    EXPECT_FALSE(button->IsPushed());

    // Space works in two halves: the key going down only pushes the button, and its release sends
    // the click. The release carries the usual key-up bits and a repeat count of 1.
    SendMessageW(window, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_TRUE(button->IsPushed());
    SendMessageW(window, WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_EQ(dialog.NotificationsOf(BN_CLICKED).size(), 2u) << "the space key clicks too";
}

// A button whose storage is kept, filled with a mark, once it is deleted: any write to the deleted button
// shows in it.
class WatchedButton : public TBmpTxtButton {
public:
    using TBmpTxtButton::TBmpTxtButton;
    // Every object gets the same static block, so only one may exist at a time and it must fit in
    // the 4096 bytes. The size is noted for the fill and the check.
    static void* operator new(std::size_t size) {
        size_ = size;
        return block_;
    }
    // Runs after the destructor, so the destructor's own writes are covered by the mark and only
    // later ones show.
    static void operator delete(void*) noexcept { std::memset(block_, Mark, size_); }
    // Means something only after a delete. Reading the block is still valid then, because its
    // static storage is never freed.
    static bool UntouchedSinceDeleted() {
        for (std::size_t i = 0; i < size_; ++i)
            if (static_cast<unsigned char>(block_[i]) != Mark)
                return false;
        return true;
    }

private:
    static constexpr unsigned char Mark = 0xA5;
    // A char array has no alignment of its own to speak of, so it is given the strictest one an
    // ordinary object can need.
    alignas(std::max_align_t) static inline char block_[4096];
    static inline std::size_t size_ = 0;
};

// A dialog whose click handler deletes the button and destroys the window, as an owner that closes on
// the click does.
class ClosingDialog : public EntryDialog {
public:
    WatchedButton* button = nullptr;
    bool clicked = false, captureReleased = false;

protected:
    // Takes only the first click of the button; other commands, and any click once `button` is
    // null, go to the base class.
    LRESULT EvCommand(UINT id, HWND control, UINT code) override {
        if (id == ButtonId && code == BN_CLICKED && button) {
            clicked = true;
            // Has to be read before the delete, while the button can still give its handle.
            captureReleased = GetCapture() != button->GetHandle();
            delete button;
            button = nullptr;
            DestroyWindow(GetHandle());
            return 0;
        }
        return EntryDialog::EvCommand(id, control, code);
    }
};

TEST(BmpTxtButtonClick, TheClickGoesOutLastSoItsHandlerMayDeleteTheButton) {
    FakeApplication::Instance().visible = true;
    FakeTheme::Install().mode = FakeTheme::Unthemed;
    ClosingDialog dialog;
    dialog.button = new WatchedButton(&dialog, ButtonId, L"Show the help");
    ASSERT_TRUE(dialog.Create());
    // Saved now because the button object no longer exists when the window is checked.
    HWND window = dialog.button->GetHandle();
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The button is deleted inside this call, while its own release handler is still on the stack.
    // Anything that handler writes to a member after sending the click would break the mark.
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(dialog.clicked);
    EXPECT_TRUE(dialog.captureReleased);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(WatchedButton::UntouchedSinceDeleted()) << "the button was written to after its click";
}

TEST_F(BmpTxtButtonTest, TheTooltipShowsAfterRestingAndGoesAfterFiveSeconds) {
    Move(window, 5, 5);
    EXPECT_EQ(Popups(), 0u);
    // The move only starts the wait; the first timer message after it shows the popup.
    Tick(window);
    EXPECT_EQ(Popups(), 1u);
    // The popup outlives nine more ticks and goes on the tenth, so 5000 ms is ten ticks of 500 ms
    // counted from its appearance.
    Tick(window, 9);
    EXPECT_EQ(Popups(), 1u) << "5000 ms is not past yet";
    Tick(window);
    EXPECT_EQ(Popups(), 0u);
}

TEST_F(BmpTxtButtonTest, TheRealTimerShowsTheTooltip) {
    // No timer message is sent by hand here: the pumped message loop must deliver one from the
    // timer that the move started.
    Move(window, 5, 5);
    EXPECT_TRUE(PumpUntil([] { return Popups() == 1; }));
}

TEST_F(BmpTxtButtonTest, AfterAClickNoTooltipUntilTheMouseHasLeftAndReturned) {
    Move(window, 5, 5);
    Tick(window);
    ASSERT_EQ(Popups(), 1u);
    Click();
    EXPECT_EQ(Popups(), 0u);
    // Moving within the button after the click is not a new hover, so even two ticks bring nothing
    // up; only the leave message below lets the tooltip return.
    Move(window, 6, 6);
    Tick(window, 2);
    EXPECT_EQ(Popups(), 0u);

    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    Move(window, 5, 5);
    Tick(window);
    EXPECT_EQ(Popups(), 1u);
}

TEST_F(BmpTxtButtonTest, EachHoverHasItsOwnFiveSeconds) {
    Move(window, 5, 5);
    // The first tick shows the popup and the other three use up part of its time. Were they
    // carried over, the nine ticks in the next hover would make twelve, past the limit of ten, and
    // the popup would be gone.
    Tick(window, 4);
    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Popups(), 0u);
    Move(window, 5, 5);
    Tick(window);
    ASSERT_EQ(Popups(), 1u);
    Tick(window, 9);
    EXPECT_EQ(Popups(), 1u);
}

TEST_F(BmpTxtButtonTest, KeysAndOtherButtonsEndTheTooltip) {
    Move(window, 5, 5);
    Tick(window);
    ASSERT_EQ(Popups(), 1u);
    SendMessageW(window, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Popups(), 0u);
}

TEST_F(BmpTxtButtonTest, AnEmptyTooltipNeverPopsUp) {
    button->SetTooltipText(L"");
    Move(window, 5, 5);
    Tick(window, 2);
    EXPECT_EQ(Popups(), 0u);
}

TEST_F(BmpTxtButtonTest, AClassicPushButtonTurnsHotWithoutAHoverLook) {
    Move(window, 5, 5);
    EXPECT_TRUE(button->IsHot());
    EXPECT_FALSE(button->HasFocusLook());
    // A move to a point outside the client area ends the hot state by itself, without a leave
    // message.
    Move(window, -5, 5);
    EXPECT_FALSE(button->IsHot());
}

TEST_F(BmpTxtButtonTest, AToolbarButtonWithoutThemesShowsARaisedFrameWhileTheMouseIsOverIt) {
    HWND tool = toolbar->GetHandle();
    EXPECT_STREQ(toolbar->GetThemeClass(), L"TOOLBAR");
    EXPECT_FALSE(GetWindowLongW(tool, GWL_STYLE) & WS_TABSTOP);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    {
        Picture idle(tool);
        EXPECT_EQ(idle.At(0, 0), face) << "no border at rest";
    }
    Move(tool, 10, 10);
    EXPECT_TRUE(toolbar->IsHot());
    {
        Picture hot(tool);
        // The hot frame is light at the top left and plain shadow at the bottom right, not the
        // dark shadow that edges a classic push button.
        EXPECT_EQ(hot.At(0, 0), GetSysColor(COLOR_3DHILIGHT));
        EXPECT_EQ(hot.At(hot.Width() - 1, hot.Height() - 1), GetSysColor(COLOR_3DSHADOW));
        EXPECT_EQ(BoxOf(hot, GlyphBlue).Width(), 15);
    }
    SendMessageW(tool, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(toolbar->IsHot());
    Picture left(tool);
    EXPECT_EQ(left.At(0, 0), face);
}

TEST_F(BmpTxtButtonTest, ADisabledCaptionIsEmbossed) {
    SetWindowTextW(window, L"Help");
    EnableWindow(window, FALSE);
    Picture picture(window);
    EXPECT_GT(Count(picture, GetSysColor(COLOR_3DHILIGHT)), 20);
    // None of the normal text colour may remain: an embossed caption is built from other colours,
    // not drawn on top of the usual one.
    EXPECT_EQ(Count(picture, GetSysColor(COLOR_BTNTEXT)), 0);
}

TEST_F(ThemedButtonTest, DrawsThePushButtonStyleWithTheGlyphAndNoClassicBorder) {
    Picture picture(window);
    // The fake theme's background reaches the very corner, where a classic border would have
    // covered it.
    EXPECT_EQ(picture.At(0, 0), FakeTheme::BackgroundMark);
    EXPECT_EQ(BoxOf(picture, GlyphBlue).Width(), 15);
    const OWL::TRect glyph = BoxOf(picture, GlyphBlue);
    SendMessageW(window, BM_SETSTATE, TRUE, 0);
    Picture pushed(window);
    EXPECT_EQ(BoxOf(pushed, GlyphBlue), glyph) << "no pushed offset in the themed look";
}

TEST_F(ThemedButtonTest, ATabKeyReleaseDrawsTheFocusRectangleOnTheNextPaintOnly) {
    SetFocus(window);
    ASSERT_TRUE(button->HasFocusLook());
    {
        Picture before(window);
        // Column 3, without the top and bottom three rows, is where the focus rectangle's left
        // side would run; 0 other pixels there means no line was drawn.
        EXPECT_EQ(OthersInColumn(before, 3, 3, before.Height() - 3, FakeTheme::BackgroundMark), 0)
            << "a focus look alone draws no rectangle";
    }
    // Tab's release reaches the button because it has the focus by then. It requests the rectangle
    // for one paint: the next picture shows it and the one after does not.
    SendMessageW(window, WM_KEYUP, VK_TAB, 0xC0000001);
    EXPECT_FALSE(button->IsDefault());
    {
        Picture next(window);
        EXPECT_GT(OthersInColumn(next, 3, 3, next.Height() - 3, FakeTheme::BackgroundMark), 0);
    }
    Picture after(window);
    EXPECT_EQ(OthersInColumn(after, 3, 3, after.Height() - 3, FakeTheme::BackgroundMark), 0);
}

TEST_F(ThemedButtonTest, SwitchingTheSystemToTheClassicLookRepaintsInIt) {
    FakeTheme::Install().mode = FakeTheme::Unthemed;
    // The message makes the button look at the theme again before it paints, so its first picture
    // already has the full classic border, unlike in the next test.
    SendMessageW(window, WM_THEMECHANGED, 0, 0);
    EXPECT_FALSE(button->IsThemed());
    Picture picture(window);
    EXPECT_EQ(picture.At(picture.Width() - 1, picture.Height() - 1), GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(ThemedButtonTest, ThemeDataThatCannotBeOpenedAtPaintTimeFallsBackForGood) {
    // No theme message is sent, so the button still believes it is themed and learns otherwise
    // only while painting.
    FakeTheme::Install().mode = FakeTheme::Unthemed;
    {
        Picture picture(window);
        EXPECT_EQ(picture.At(picture.Width() - 1, picture.Height() - 1), GetSysColor(COLOR_3DFACE))
            << "this paint already has no themed face; the frame was chosen before";
    }
    EXPECT_FALSE(button->IsThemed());
    FakeTheme::Install().mode = FakeTheme::Themed;
    // Themes are available again, but the button stays classic, now with its dark border, because
    // the failed paint switched it over and nothing has told it to look again.
    Picture later(window);
    EXPECT_EQ(later.At(later.Width() - 1, later.Height() - 1), GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(ThemedButtonTest, AThemedFaceThatCannotBeDrawnIsPaintedPlain) {
    FakeTheme::Install().mode = FakeTheme::Failing;
    // Theming stays on here and only the drawing fails, so the button has to fill the face itself
    // and still put the glyph on it.
    Picture picture(window);
    EXPECT_EQ(Count(picture, Picture::Background), 0) << "no pixel is left unpainted";
    EXPECT_EQ(picture.At(picture.Width() / 2, 2), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(BoxOf(picture, GlyphBlue).Width(), 15);
}

TEST_F(ThemedButtonTest, HoveringGivesTheHoverLook) {
    Move(window, 5, 5);
    EXPECT_TRUE(button->IsHot());
    // In the themed look hovering also turns on the focus look, which the classic button leaves
    // off; moving out has to clear both.
    EXPECT_TRUE(button->HasFocusLook());
    Move(window, -5, 5);
    EXPECT_FALSE(button->IsHot());
    EXPECT_FALSE(button->HasFocusLook());
}

} // namespace
