// Window objects as real windows: response-table lookup, notifications at the control and at the parent,
// WM_NOTIFY entries, direct message handling, failing handlers and objects that delete themselves.
#include "owl/Control.h"
#include "owl/Edit.h"
#include "owl/Static.h"
#include "owl/Window.h"
#include "owl/WindowEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace OWL;

namespace {

// Shared log of the handlers below. Tests compare it as a whole, so a missing, extra or misplaced
// call fails them.
std::vector<std::string> events;

class BaseWindow : public TWindow {
public:
    BaseWindow() : TWindow(static_cast<TWindow*>(nullptr), L"base") {
        Attr.Style = WS_POPUP;
        Attr.W = 200;
        Attr.H = 100;
    }
    void EvTimer(UINT id) { events.push_back("base timer " + std::to_string(id)); }
    void CmSeven() { events.push_back("base seven"); }
    void CmEight() { events.push_back("base eight"); }

    DECLARE_RESPONSE_TABLE(BaseWindow);
};

DEFINE_RESPONSE_TABLE1(BaseWindow, TWindow) = {
    EV_WM_TIMER,
    EV_COMMAND(7, CmSeven),
    EV_COMMAND(8, CmEight),
    END_RESPONSE_TABLE,
};

class DerivedWindow : public BaseWindow {
public:
    // Not virtual: it hides the base method, and the tables decide which of the two runs. The
    // derived table has its own entry for command 8, so this one is called.
    void CmEight() { events.push_back("derived eight"); }
    // The returned 42 has to come out as the answer of the WM_NOTIFY message itself.
    LRESULT OnCustom(NMHDR& header) {
        events.push_back("notify " + std::to_string(header.code) + " from " + std::to_string(header.idFrom));
        return 42;
    }
    // Control 21 handles its change itself, so this line must not turn up in the log; the entry is
    // there to show that the parent is passed over.
    void OnEditChange() { events.push_back("parent sees change of 21"); }
    void OnOtherChange() { events.push_back("parent sees change of 22"); }
    // Throws before setting a text, so a text that is set afterwards can come just from the
    // default handling.
    LRESULT EvSetText(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }

    DECLARE_RESPONSE_TABLE(DerivedWindow);
};

DEFINE_RESPONSE_TABLE1(DerivedWindow, BaseWindow) = {
    EV_COMMAND(8, CmEight),
    EV_NOTIFY(0x0300, 5, OnCustom),
    EV_CHILD_NOTIFY(21, EN_CHANGE, OnEditChange),
    EV_CHILD_NOTIFY(22, EN_CHANGE, OnOtherChange),
    EV_MESSAGE(WM_SETTEXT, EvSetText),
    END_RESPONSE_TABLE,
};

// An edit that handles its own change notification.
class SelfWatchingEdit : public TControl {
public:
    SelfWatchingEdit(TWindow* parent, int id) : TControl(parent, id, L"", 0, 30, 100, 20) {}
    void OnOwnChange() { events.push_back("edit sees its own change"); }

protected:
    // Naming the system class makes the window a real edit, which sends EN_CHANGE by itself.
    const wchar_t* GetClassName() override { return L"EDIT"; }

    DECLARE_RESPONSE_TABLE(SelfWatchingEdit);
};

DEFINE_RESPONSE_TABLE1(SelfWatchingEdit, TControl) = {
    EV_NOTIFY_AT_CHILD(EN_CHANGE, OnOwnChange),
    END_RESPONSE_TABLE,
};

// Has no response table, so its notifications are left to the parent.
class PlainEdit : public TControl {
public:
    PlainEdit(TWindow* parent, int id) : TControl(parent, id, L"", 0, 60, 100, 20) {}

protected:
    const wchar_t* GetClassName() override { return L"EDIT"; }
};

class WindowTest : public ::testing::Test {
protected:
    // The log is a global and would otherwise carry entries from one test into the next.
    void SetUp() override { events.clear(); }
};

TEST_F(WindowTest, LookupSearchesTheClassFirstThenItsBase) {
    DerivedWindow window;
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(TWindow::GetWindowPtr(window.GetHandle()), &window);

    // Command 7 and the timer have entries just in the base table and are found there; command 8
    // is in both, and the derived entry wins.
    window.SendMessage(WM_COMMAND, 7);
    window.SendMessage(WM_COMMAND, 8);
    window.SendMessage(WM_TIMER, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"base seven", "derived eight", "base timer 3"}));

    // A command of a code other than 0 matches no command entry.
    events.clear();
    // The high word of WPARAM is the notification code. Here it is 1, so the entry for command 7
    // must not fire although the id fits.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(7, 1));
    EXPECT_TRUE(events.empty());
}

TEST_F(WindowTest, NotificationsReachTheControlFirstAndTheParentOtherwise) {
    DerivedWindow window;
    // Creating the parent creates the controls registered with it, as the two handle checks below
    // show. Being declared after the window, they are also destroyed before it.
    SelfWatchingEdit watching(&window, 21);
    PlainEdit plain(&window, 22);
    ASSERT_TRUE(window.Create());
    ASSERT_TRUE(watching.GetHandle());
    ASSERT_TRUE(plain.GetHandle());
    EXPECT_EQ(watching.GetParentO(), &window);

    // Setting the text of an edit makes it send EN_CHANGE to its parent window. The parent object
    // has entries for both ids, but 21 is taken by the control first and 22 has no handler of its
    // own.
    SetWindowTextW(watching.GetHandle(), L"typed");
    SetWindowTextW(plain.GetHandle(), L"typed");
    EXPECT_EQ(events, (std::vector<std::string>{"edit sees its own change", "parent sees change of 22"}));
    // The control's window still behaves as an edit under the object.
    EXPECT_EQ(watching.GetWindowText(), L"typed");
}

TEST_F(WindowTest, NotifyEntriesMatchCodeAndId) {
    DerivedWindow window;
    ASSERT_TRUE(window.Create());

    // The fields are window, id and code. 0x0300 is the 768 seen in the log.
    NMHDR header{nullptr, 5, 0x0300};
    EXPECT_EQ(window.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), 42);
    NMHDR otherId{nullptr, 6, 0x0300};
    NMHDR otherCode{nullptr, 5, 0x0200};
    // One header has the right code with a wrong id, the other the right id with a wrong code.
    // Neither may add to the log, which ends with two lines: one from the sent message and one
    // from the direct call.
    window.SendMessage(WM_NOTIFY, 6, reinterpret_cast<LPARAM>(&otherId));
    window.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&otherCode));
    // A direct call takes the same route without a window message.
    EXPECT_EQ(window.HandleMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), 42);
    EXPECT_EQ(events, (std::vector<std::string>{"notify 768 from 5", "notify 768 from 5"}));
}

TEST_F(WindowTest, AFailingHandlerEndsInTheDefaultHandling) {
    DerivedWindow window;
    ASSERT_TRUE(window.Create());
    // The handler throws inside the window procedure; the default handling sets the text all the same.
    EXPECT_NO_THROW(SetWindowTextW(window.GetHandle(), L"still set"));
    EXPECT_EQ(window.GetWindowText(), L"still set");
}

TEST_F(WindowTest, ControlsBindToTheDialogItemOfTheirId) {
    BaseWindow window;
    ASSERT_TRUE(window.Create());
    HWND label = CreateWindowExW(0, L"STATIC", L"made elsewhere", WS_CHILD, 0, 0, 50, 10, window.GetHandle(),
                                 reinterpret_cast<HMENU>(31), nullptr, nullptr);
    // With an id alone, Create looks for an existing child window of that id instead of making
    // one. For 31 it takes over the label made above; for 32 there is none, so it fails and the
    // handle stays null.
    TStatic bound(&window, 31);
    ASSERT_TRUE(bound.Create());
    EXPECT_EQ(bound.GetHandle(), label);
    EXPECT_EQ(bound.GetText(), L"made elsewhere");

    TStatic missing(&window, 32);
    EXPECT_FALSE(missing.Create());
    EXPECT_EQ(missing.GetHandle(), nullptr);
}

TEST_F(WindowTest, AStaticShowsTheTextLastSetEvenWhenItsWindowWasChangedBehindIt) {
    BaseWindow window;
    TStatic line(&window, 41, L"", 0, 0, 100, 20);
    ASSERT_TRUE(window.Create());
    line.SetText(L"first");
    SetWindowTextW(line.GetHandle(), L"other");
    // The object was last given this same text, but the window has since been changed to another.
    // Skipping the call as a repeat would leave the wrong text standing.
    line.SetText(L"first");
    EXPECT_EQ(line.GetWindowText(), L"first");
    line.SetText(L"first");
    line.Clear();
    EXPECT_EQ(line.GetWindowText(), L"");

    // A window that goes leads no more to its object.
    HWND handle = line.GetHandle();
    // Destroying the window from outside must also cut the link from the handle to the object,
    // which is still alive here.
    DestroyWindow(handle);
    EXPECT_EQ(TWindow::GetWindowPtr(handle), nullptr);
}

// What the window system holds as the window's text, without asking the window.
std::wstring SystemText(HWND window) {
    wchar_t text[64] = {};
    // This call sends no WM_GETTEXT, so the object cannot answer for the window. That makes a text
    // visible which the object has accepted but not yet passed on.
    InternalGetWindowText(window, text, 64);
    return text;
}

// A shown window with a visible, empty static line in it.
struct ShownLine {
    ShownLine() {
        // The style must be set before the window is created, as an invisible line would not be
        // painted, and painting is what passes the text on.
        line.Attr.Style |= WS_VISIBLE;
        created = window.Create();
        // Shows the window without activating it, so the test does not take the focus.
        ShowWindow(window.GetHandle(), SW_SHOWNA);
        handle = line.GetHandle();
    }
    // Must stay above the line, which takes its address as the parent and is built after it.
    BaseWindow window;
    TStatic line{&window, 41, L"", 0, 0, 100, 20};
    bool created = false;
    HWND handle = nullptr;
};

TEST_F(WindowTest, AStaticsNewTextIsReadAtOnceAndReachesTheWindowSystemWhenPainted) {
    ShownLine shown;
    ASSERT_TRUE(shown.created);
    // Gets the first painting out of the way, so that a later UpdateWindow is about the new text
    // alone.
    UpdateWindow(shown.window.GetHandle());
    TStatic& line = shown.line;
    HWND handle = shown.handle;

    line.SetText(L"first");
    line.SetText(L"second");
    // Two texts have been set and none painted, so the window system still holds the empty one,
    // while the reads that follow already get the second.
    EXPECT_EQ(SystemText(handle), L"");
    wchar_t text[16] = {};
    // Within one process this call sends WM_GETTEXT to the window, so the text the object keeps
    // can be the answer.
    EXPECT_EQ(GetWindowTextW(handle, text, 16), 6);
    EXPECT_STREQ(text, L"second");
    EXPECT_EQ(GetWindowTextLengthW(handle), 6);
    // The size counts the terminator: 4 units hold the three letters of sec and a zero. With size
    // 0 nothing may be written, and the answer is 0.
    EXPECT_EQ(SendMessageW(handle, WM_GETTEXT, 4, LPARAM(text)), 3);
    EXPECT_STREQ(text, L"sec");
    EXPECT_EQ(SendMessageW(handle, WM_GETTEXT, 0, LPARAM(text)), 0);
    char narrow[16] = {};
    // The narrow call must get the kept text as well, converted from wide characters.
    EXPECT_EQ(GetWindowTextA(handle, narrow, 16), 6);
    EXPECT_STREQ(narrow, "second");

    // Painting is the moment at which the kept text is handed to the window system.
    UpdateWindow(handle);
    EXPECT_EQ(SystemText(handle), L"second");
    EXPECT_EQ(line.GetWindowText(), L"second");

    // A text set on the window itself comes after the one the object kept.
    line.SetText(L"third");
    // The text set on the window is the later one, so the kept third must be dropped and not come
    // back with the next painting. Setting third again afterwards has to work as a new change.
    SetWindowTextW(handle, L"other");
    EXPECT_EQ(line.GetWindowText(), L"other");
    EXPECT_EQ(SystemText(handle), L"other");
    line.SetText(L"third");
    UpdateWindow(handle);
    EXPECT_EQ(SystemText(handle), L"third");
}

TEST_F(WindowTest, AStaticsTextThatDiffersInAnyOneUnitReachesTheWindowSystem) {
    ShownLine shown;
    ASSERT_TRUE(shown.created);
    TStatic& line = shown.line;
    HWND handle = shown.handle;
    // The pairs differ in the first, a middle or the last unit, in case alone, or in length at
    // either end. A comparison that looks at part of the text, or at its length alone, would miss
    // one of them.
    const struct {
        const wchar_t* before;
        const wchar_t* after;
    } changes[] = {{L"59 s", L"58 s"}, {L"1 min 5 s", L"2 min 5 s"},
                   {L"10 s", L"10 S"}, {L"abc", L"axc"},
                   {L"abc", L"ab"},    {L"ab", L"abc"},
                   {L"bc", L"abc"},    {L"x", L""}};
    for (const auto& change : changes) {
        line.SetText(change.before);
        // Painting in between makes sure that the first text has arrived, so the second is
        // compared with it and not merely put in its place while waiting.
        UpdateWindow(handle);
        EXPECT_EQ(SystemText(handle), change.before);
        line.SetText(change.after);
        UpdateWindow(handle);
        EXPECT_EQ(SystemText(handle), change.after) << "after " << testing::PrintToString(change.before);
    }
}

// Counts the text reads that reach a static's own window procedure, under the object's.
int textReads;
WNDPROC staticProcedure;
LRESULT CALLBACK CountingTextReads(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH)
        ++textReads;
    // Passes each message on, so the static behaves as before and is merely observed.
    return CallWindowProcW(staticProcedure, window, msg, wParam, lParam);
}

TEST_F(WindowTest, AStaticKnowsItsWindowsTextWithoutAskingTheWindow) {
    BaseWindow window;
    ASSERT_TRUE(window.Create());
    ShowWindow(window.GetHandle(), SW_SHOWNA);
    HWND label = CreateWindowExW(0, L"STATIC", L"made elsewhere", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                                 window.GetHandle(), reinterpret_cast<HMENU>(33), nullptr, nullptr);
    // Put in before the object takes over the window. The object's procedure then lies above this
    // one, and a text read it passes down is counted here.
    staticProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingTextReads)));
    TStatic bound(&window, 33);
    ASSERT_TRUE(bound.Create());
    // Reads made while binding do not count; from here on the object has to manage without them.
    // SystemText sends no message and so does not disturb the count.
    textReads = 0;

    // The text the window was made with is known from the start.
    bound.SetText(L"");
    UpdateWindow(label);
    EXPECT_EQ(SystemText(label), L"");
    // The same text twice before painting: the second call must neither lose the change nor ask
    // the window what it holds.
    bound.SetText(L"made elsewhere");
    bound.SetText(L"made elsewhere");
    UpdateWindow(label);
    EXPECT_EQ(SystemText(label), L"made elsewhere");
    // A text set on the window itself is known too.
    SetWindowTextW(label, L"set on the window");
    // Equal to the text last set through the object, but not to what the window holds now. The
    // object must have noticed the change made on the window to pass this on.
    bound.SetText(L"made elsewhere");
    UpdateWindow(label);
    EXPECT_EQ(SystemText(label), L"made elsewhere");
    EXPECT_EQ(textReads, 0);
}

TEST_F(WindowTest, AnEditsTypedTextIsReplacedByTheTextSet) {
    BaseWindow window;
    TEdit edit(&window, 34, L"", 0, 0, 100, 20);
    ASSERT_TRUE(window.Create());
    edit.SetText(L"set");
    EXPECT_EQ(edit.GetWindowText(), L"set");
    // Typing changes the text inside the edit's own procedure, with no WM_SETTEXT.
    edit.SetSelection(0, -1);
    // The selection from 0 to -1 covers the whole text, so the new text replaces it and is not
    // added to it.
    edit.SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"typed"));
    EXPECT_EQ(edit.GetWindowText(), L"typed");
    // The same text as in the first call. An edit must not skip it as unchanged, because typing
    // has altered the content in the meantime.
    edit.SetText(L"set");
    EXPECT_EQ(edit.GetWindowText(), L"set");
}

TEST_F(WindowTest, DeleteOnCloseDeletesTheObjectWithItsWindow) {
    // Static because a local class cannot use the automatic variables of its function. It is
    // therefore reset by hand, in case the test runs more than once in a process.
    static bool deleted;
    deleted = false;
    struct Closing : TWindow {
        Closing() : TWindow(static_cast<TWindow*>(nullptr), L"closing") { Attr.Style = WS_POPUP; }
        ~Closing() override { deleted = true; }
    };
    auto* window = new Closing;
    window->SetFlag(wfDeleteOnClose);
    ASSERT_TRUE(window->Create());
    // Taken beforehand: after WM_CLOSE the object is gone and cannot be asked for its handle.
    HWND handle = window->GetHandle();
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(handle));
}

// The memory of a deleted object is poisoned and kept, so a write after the delete shows.
class ClosingFromItsHandler : public TWindow {
public:
    ClosingFromItsHandler() : TWindow(static_cast<TWindow*>(nullptr), L"closing") { Attr.Style = WS_POPUP; }
    // Remembers address and size of the latest object. Both are static, so they can still be read
    // when the object is gone; one object at a time is all they can describe.
    static void* operator new(size_t size) {
        blockSize = size;
        return block = ::operator new(size);
    }
    // Runs after the destructors and fills the block without releasing it. The test frees it with
    // the global operator after looking at the bytes.
    static void operator delete(void* memory) { std::memset(memory, 0xDD, blockSize); }
    // With wfDeleteOnClose the object is deleted inside this call, so nothing after it may touch a
    // member.
    void CmClose() { DestroyWindow(GetHandle()); }

    static inline void* block;
    static inline size_t blockSize;

    DECLARE_RESPONSE_TABLE(ClosingFromItsHandler);
};

DEFINE_RESPONSE_TABLE1(ClosingFromItsHandler, TWindow) = {
    EV_COMMAND(9, CmClose),
    END_RESPONSE_TABLE,
};

TEST_F(WindowTest, AHandlerThatDeletesItsObjectLeavesItAlone) {
    auto* window = new ClosingFromItsHandler;
    window->SetFlag(wfDeleteOnClose);
    ASSERT_TRUE(window->Create());
    // Two routes lead to the handler: a message through the window procedure and a direct call of
    // HandleMessage. Each gets a new object, because the one before has deleted itself.
    for (bool direct : {false, true}) {
        if (direct) {
            window = new ClosingFromItsHandler;
            window->SetFlag(wfDeleteOnClose);
            ASSERT_TRUE(window->Create());
            window->HandleMessage(WM_COMMAND, 9, 0);
        } else {
            SendMessageW(window->GetHandle(), WM_COMMAND, 9, 0);
        }
        auto* bytes = static_cast<const unsigned char*>(ClosingFromItsHandler::block);
        // A write to a member after the delete, by the code that called the handler, would leave a
        // byte other than 0xDD here.
        for (size_t i = 0; i < ClosingFromItsHandler::blockSize; ++i)
            ASSERT_EQ(bytes[i], 0xDD) << "byte " << i << " written after the delete";
        ::operator delete(ClosingFromItsHandler::block);
    }
}

TEST_F(WindowTest, DeletingAnObjectDestroysOnlyWindowsItMade) {
    HWND foreign =
        CreateWindowExW(0, L"STATIC", L"foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(TWindow::GetWindowPtr(foreign), nullptr);
    {
        // Wraps a handle made elsewhere and does not own it. As parent of the second window it
        // supplies the owner, which is why GW_OWNER answers the foreign window.
        TWindow wrapper(foreign);
        TWindow owned(&wrapper, L"owned");
        owned.Attr.Style = WS_POPUP;
        ASSERT_TRUE(owned.Create());
        EXPECT_EQ(GetWindow(owned.GetHandle(), GW_OWNER), foreign);
    }
    // Both objects are gone. The wrapper must have left the foreign window alone, so the test
    // destroys it itself.
    EXPECT_TRUE(IsWindow(foreign));
    DestroyWindow(foreign);
}

// A window made elsewhere whose messages an object takes over.
class Attached : public TWindow {
public:
    Attached() = default;
    int chars = 0;
    void EvChar(WPARAM, LPARAM) {
        ++chars;
        // Hands the character on to the edit's own procedure; without this call it would be
        // counted but not typed.
        DefaultProcessing();
    }
    DECLARE_RESPONSE_TABLE(Attached);
};

DEFINE_RESPONSE_TABLE1(Attached, TWindow) = {
    EV_MESSAGE(WM_CHAR, EvChar),
    END_RESPONSE_TABLE,
};

TEST_F(WindowTest, AnAttachedWindowIsGivenBackWhenTheObjectGoes) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    auto* object = new Attached;
    // From here the window's messages go through the object's table first.
    object->AttachHandle(edit);
    EXPECT_EQ(TWindow::GetWindowPtr(edit), object);
    SendMessageW(edit, WM_CHAR, 'x', 1);
    EXPECT_EQ(object->chars, 1);
    EXPECT_EQ(object->GetWindowText(), L"x") << "the edit's own handling still runs";
    delete object;
    EXPECT_TRUE(IsWindow(edit));
    EXPECT_EQ(TWindow::GetWindowPtr(edit), nullptr);
    // With the object deleted, the character goes to the edit's own procedure again. The text xy
    // shows that both characters arrived, the first through the object and the second without it.
    SendMessageW(edit, WM_CHAR, 'y', 1);
    wchar_t text[8] = {};
    GetWindowTextW(edit, text, 8);
    EXPECT_STREQ(text, L"xy");
    DestroyWindow(edit);
}

// A control that draws itself: the parent hands its owner-draw messages over.
class SelfDrawn : public TControl {
public:
    SelfDrawn(TWindow* parent, int id) : TControl(parent, id, L"", 0, 0, 50, 20) {
        // Added to the style before creation, so the button asks its parent to do the drawing.
        Attr.Style |= BS_OWNERDRAW;
    }
    int drawn = 0;
    void DrawItem(WPARAM, LPARAM lParam) {
        // Counts a request just when the id in it is this control's own, so a message handed to
        // the wrong control does not pass.
        if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID == UINT(Attr.Id))
            ++drawn;
    }

protected:
    const wchar_t* GetClassName() override { return L"BUTTON"; }
    DECLARE_RESPONSE_TABLE(SelfDrawn);
};

DEFINE_RESPONSE_TABLE1(SelfDrawn, TControl) = {
    EV_MESSAGE(WM_DRAWITEM, DrawItem),
    END_RESPONSE_TABLE,
};

TEST_F(WindowTest, OwnerDrawMessagesReachTheControl) {
    BaseWindow parent;
    SelfDrawn button(&parent, 41);
    ASSERT_TRUE(parent.Create());
    // The request is built by hand and sent to the parent, so the test does not depend on the
    // button being painted.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = 41;
    item.hwndItem = button.GetHandle();
    parent.SendMessage(WM_DRAWITEM, 41, reinterpret_cast<LPARAM>(&item));
    // A lower bound, so that further drawing requests do not fail the test.
    EXPECT_GE(button.drawn, 1);
}

} // namespace
