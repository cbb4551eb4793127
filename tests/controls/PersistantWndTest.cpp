// The persistent window as a real window: what it reports to the host while it moves, shows and closes,
// and how it follows the host's messages.
#include "controls/PersistantWnd.h"
#include "desktop/WorkArea.h"
#include "framework/FrameworkAccess.h"
#include "utility/ComObject.h"
#include "framework/interfaces/KyrPlacementSource.h"
#include "tests/controls/FakeApplication.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives real windows and checks the traffic in both directions. What a panel sends goes to the
// Recorder it owns, which flattens each message into a Sent; a test clears that list, acts through
// SendMessage, ShowWindow or SetWindowPos, and then picks the reports out by id. Messages from the
// host are either built and dispatched by FromHost or passed straight to the panel's handler
// methods. The fixture supplies the owner window and resets the visibility flag of the shared
// FakeApplication, which some tests leave switched off.
struct Sent {
    ULONG id;
    ULONG descriptor;
    // The payload after the descriptor: the pair first, then four edges for a placement or a
    // single word for a show or close message.
    std::vector<ULONG> words;
    ULONG flags;
    ULONG hostKey; // the host message carried as the third value
    // The first two values of that host message. They stay zero, like hostKey, when the message
    // carries none.
    ULONG hostPair[2];
};

// The handler the window's sender sends to: it records every message as the host would see it.
class Recorder : public IMessageHandler {
public:
    std::vector<Sent> sent;

    // Hands out the same pointer for all three interfaces without touching a count, because the
    // recorder does not count references.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == KYR::IidOf<ISimpleMessageHandler>() ||
            iid == KYR::IidOf<IMessageHandler>()) {
            *object = static_cast<IMessageHandler*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are constants and Release never deletes: the recorder is a member of Panel and
    // lives exactly as long as the panel does.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage* message) override {
        // Zeroed first, so that fields the message does not fill compare as 0. Everything is
        // copied out here, and no pointer into the message is kept once the call returns.
        Sent s{};
        message->GetId(&s.id);
        message->GetFlags(&s.flags);
        const void* data = nullptr;
        message->GetData(&data);
        const auto* words = static_cast<const ULONG*>(data);
        s.descriptor = words[0];
        // The message gives no length, so the descriptor decides it: a placement has six words
        // (the pair and four edges), anything else is read as three. A new message with a shorter
        // payload needs its own case here, or the copy runs past its end.
        s.words.assign(words + 1, words + 1 + (s.descriptor == PersistantWnd::PlacementDescriptor ? 6 : 3));
        LONG_PTR value = 0;
        // The value at index 2 is a pointer carried as an integer; null means there is no host
        // message to unpack.
        message->GetValue(2, &value);
        if (auto* host = reinterpret_cast<IKYRHostMessage*>(value)) {
            LONG first = 0, second = 0;
            host->GetKey(&s.hostKey);
            host->GetValue(0, &first);
            host->GetValue(1, &second);
            s.hostPair[0] = ULONG(first);
            s.hostPair[1] = ULONG(second);
        }
        sent.push_back(s);
        return 0;
    }
    HRESULT STDMETHODCALLTYPE AddHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSender(IMessageHandler**) override { return E_NOTIMPL; }
};

class Panel : public PersistantWnd {
public:
    // TWindow is a virtual base, so the most derived class has to construct it. Owner and title
    // are therefore given here and not passed through PersistantWnd.
    Panel(OWL::TWindow* owner, ULONG first, ULONG second)
        : TWindow(owner, L"panel"), PersistantWnd(first, second) {
        Attr.Style =
            WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        Attr.X = 100;
        Attr.Y = 100;
        Attr.W = 200;
        Attr.H = 120;
        // Done in the body because the recorder is a member, and members are constructed after the
        // bases.
        SetTarget(&recorder, false);
    }
    Recorder recorder;
    // A shorthand for the recorder's own list, so clearing it clears what Of searches. It must
    // stay declared below recorder, since members are initialised in order of declaration.
    std::vector<Sent>& sent = recorder.sent;

    // Returns copies in the order of sending, so a result stays valid after the list is cleared or
    // grows.
    std::vector<Sent> Of(ULONG id) const {
        std::vector<Sent> found;
        for (const Sent& s : recorder.sent)
            if (s.id == id)
                found.push_back(s);
        return found;
    }
};

// A host message as the framework delivers it: the id, then the payload from the descriptor on.
LONG FromHost(PersistantWnd& window, ULONG id, std::vector<ULONG> payload) {
    IKYRMessage* message = nullptr;
    // The payload was taken by value, so its words stay alive until the message has been
    // dispatched and released, whether or not the message copies them.
    KYRGetMessageService()->CreateMessage(id, 0, 0, 0, 0, payload.data(), &message);
    LONG handled = KYREventTable::DispatchMessage(window, message);
    message->Release();
    return handled;
}

// The upper half is 0x42 and so not zero; the close test uses 5, whose upper half is zero, to get
// a pair the window treats as invalid.
constexpr ULONG PanelId = 0x00420001;

class PersistantWndTest : public ::testing::Test {
protected:
    // The application object is shared by the whole program, so its flag is set again before each
    // test. The owner must be a created window, because the panels are created with it as their
    // parent.
    void SetUp() override {
        FakeApplication::Instance().visible = true;
        owner.Attr.Style = WS_POPUP | WS_VISIBLE;
        owner.Attr.X = 40;
        owner.Attr.Y = 30;
        owner.Attr.W = 600;
        owner.Attr.H = 400;
        ASSERT_TRUE(owner.Create());
    }
    // The cast selects the constructor that takes a parent window, here none. As a fixture member
    // the owner outlives the panels, which are locals of the test bodies.
    OWL::TWindow owner{static_cast<OWL::TWindow*>(nullptr), L"owner"};
};

TEST_F(PersistantWndTest, ADragReportsWhileMovingAndOnceAtTheEnd) {
    Panel panel(&owner, PanelId, 0);
    ASSERT_TRUE(panel.Create());
    panel.sent.clear();
    // Sending the two size-move messages by hand brackets the moves as a drag would, without
    // entering the system's modal loop that waits for the mouse.
    panel.SendMessage(WM_ENTERSIZEMOVE);
    panel.SetWindowPos(nullptr, 150, 110, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    panel.SetWindowPos(nullptr, 160, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    panel.SendMessage(WM_EXITSIZEMOVE);

    std::vector<Sent> placements = panel.Of(PersistantWnd::WindowPlacementMessage);
    // One report for each of the two moves and one for the end of the drag. The flags tell them
    // apart by their lowest bit: 0x100029 while moving, 0x100028 at the end.
    ASSERT_EQ(placements.size(), 3u);
    EXPECT_EQ(placements[0].flags, 0x100029u);
    EXPECT_EQ(placements[1].flags, 0x100029u);
    EXPECT_EQ(placements[2].flags, 0x100028u);
    // The expected edges are read back from the window, because the system may adjust a requested
    // size. The order in the message is left, top, right, bottom.
    OWL::TRect rect = panel.GetWindowRect();
    EXPECT_EQ(placements[2].descriptor, 0x814u);
    EXPECT_EQ(placements[2].words, (std::vector<ULONG>{PanelId, 0, ULONG(rect.left), ULONG(rect.top),
                                                       ULONG(rect.right), ULONG(rect.bottom)}));
    EXPECT_EQ(rect.left, 160);
    // The attached host message repeats the message id as its key and starts with the pair, so it
    // can be identified without reading the payload.
    EXPECT_EQ(placements[2].hostKey, PersistantWnd::WindowPlacementMessage);
    EXPECT_EQ(placements[2].hostPair[0], PanelId);
}

TEST_F(PersistantWndTest, ParentRelativeRectanglesAndNoReportsWhileMaximizedOrMinimized) {
    Panel panel(&owner, PanelId, 7);
    panel.SetOptions(PersistantWnd::ParentRelative);
    ASSERT_TRUE(panel.Create());
    panel.sent.clear();
    panel.SavePlacement(true);
    ASSERT_EQ(panel.sent.size(), 1u);
    // Relative means relative to the owner's client area and not to its outer frame. With the
    // frameless owner at 40,30 and the panel at 100,100 the message carries 60 and 70.
    POINT origin{};
    ClientToScreen(owner.GetHandle(), &origin);
    OWL::TRect rect = panel.GetWindowRect();
    EXPECT_EQ(panel.sent[0].words[1], 7u);
    // The words are unsigned, so they are converted back before comparing; a panel to the left of
    // its owner would have a negative offset.
    EXPECT_EQ(LONG(panel.sent[0].words[2]), rect.left - origin.x);
    EXPECT_EQ(LONG(panel.sent[0].words[3]), rect.top - origin.y);

    panel.ShowWindow(SW_MAXIMIZE);
    // Drops whatever the change to maximized sent. The list is not cleared again after minimizing,
    // so that step must not produce a placement either; show messages may be there, hence the
    // filter by id.
    panel.sent.clear();
    panel.SavePlacement(true);
    panel.ShowWindow(SW_MINIMIZE);
    panel.SavePlacement(true);
    EXPECT_TRUE(panel.Of(PersistantWnd::WindowPlacementMessage).empty());
}

TEST_F(PersistantWndTest, RestoringFromMaximizedAnnouncesTheRestore) {
    Panel panel(&owner, PanelId, 0);
    ASSERT_TRUE(panel.Create());
    panel.ShowWindow(SW_MAXIMIZE);
    panel.sent.clear();
    // ShowWindow sends no WM_SYSCOMMAND, so this one message can come only from the window
    // noticing the change itself.
    panel.ShowWindow(SW_RESTORE);
    std::vector<Sent> shows = panel.Of(PersistantWnd::WindowShowMessage);
    ASSERT_EQ(shows.size(), 1u) << "from the position change, without the system menu";
    EXPECT_EQ(shows[0].words, (std::vector<ULONG>{PanelId, 0, SC_RESTORE}));
    EXPECT_EQ(shows[0].flags, 0x100028u);
    EXPECT_EQ(shows[0].descriptor, 0x114u);

    panel.ShowWindow(SW_MAXIMIZE);
    panel.sent.clear();
    // The command is announced when it arrives, and the restore it causes is announced again by
    // the position change. A receiver has to cope with the repetition.
    panel.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(panel.Of(PersistantWnd::WindowShowMessage).size(), 2u) << "through the system menu: twice";

    panel.sent.clear();
    // Windows uses the low four bits of this parameter internally, so real commands can arrive as
    // 0xF022 instead of 0xF020. They are passed on unmasked, and a receiver must mask them before
    // comparing.
    panel.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE | 2, 0);
    shows = panel.Of(PersistantWnd::WindowShowMessage);
    ASSERT_FALSE(shows.empty());
    EXPECT_EQ(shows[0].words[2], ULONG(SC_MINIMIZE | 2)) << "the command as received";
}

TEST_F(PersistantWndTest, CloseNotificationsAndFlags) {
    Panel panel(&owner, 0x00000005, 0); // family 0: not a valid pair
    panel.SetOptions(PersistantWnd::FlagNotifications);
    ASSERT_TRUE(panel.Create());
    panel.sent.clear();
    // Both calls would report with a valid pair; the list is still empty before the close, so the
    // single message below belongs to the close alone.
    panel.SendShowCommand(SC_MAXIMIZE);
    panel.SavePlacement(true);
    EXPECT_TRUE(panel.sent.empty()) << "an invalid pair silences placement and show commands";

    panel.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    std::vector<Sent> closes = panel.Of(PersistantWnd::WindowCloseMessage);
    ASSERT_EQ(closes.size(), 1u) << "the close is announced even with an invalid pair";
    // The third word is 0, the same value with which a close message from the host closes a
    // window.
    EXPECT_EQ(closes[0].words, (std::vector<ULONG>{5, 0, 0}));
    EXPECT_EQ(closes[0].flags, 0x100029u);
    // The window is destroyed within the SendMessage call, while the panel object lives on as a
    // local and can still be asked.
    EXPECT_FALSE(panel.IsWindow());
}

TEST_F(PersistantWndTest, ADisabledSenderPlacesWithoutReporting) {
    Panel panel(&owner, PanelId, 0);
    ASSERT_TRUE(panel.Create());
    panel.sent.clear();
    panel.PlaceWithoutNotify();
    EXPECT_TRUE(panel.sent.empty());
    EXPECT_TRUE(panel.IsEnabled()) << "the sender is enabled again";
    OWL::TRect over = owner.GetWindowRect(), rect = panel.GetWindowRect();
    // Worked with the requested sizes: an owner from 40 to 640 has its middle at 340, and a panel
    // 200 wide then starts at 240.
    EXPECT_EQ(rect.left, (over.left + over.right) / 2 - rect.Width() / 2) << "centred over its parent";
    panel.SetEnabled(false);
    // A move and a close notice, which would both report from an enabled sender.
    panel.SetWindowPos(nullptr, 250, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    panel.NotifyClosed();
    EXPECT_TRUE(panel.sent.empty()) << "a disabled sender sends nothing";
    panel.SetEnabled(true);
    panel.SetWindowPos(nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Exactly one: the move made while the sender was disabled was dropped, not queued for later.
    EXPECT_EQ(panel.Of(PersistantWnd::WindowPlacementMessage).size(), 1u) << "the sender is enabled again";
}

TEST_F(PersistantWndTest, PlacementMessagesFromTheHost) {
    Panel panel(&owner, PanelId, 0);
    ASSERT_TRUE(panel.Create());
    OWL::TRect before = panel.GetWindowRect();

    // Another pair: ignored, and still reported as not handled.
    EXPECT_EQ(
        FromHost(panel, PersistantWnd::WindowPlacementMessage, {0x814, PanelId + 1, 0, 10, 10, 300, 200}), 0);
    EXPECT_EQ(panel.GetWindowRect(), before);

    // Touching a monitor: applied as it is.
    RECT work{};
    GetNearestWorkArea(before, work);
    // Placed relative to the work area, so the test does not depend on the resolution or on where
    // the taskbar is.
    RECT touching{work.left + 20, work.top + 30, work.left + 260, work.top + 190};
    EXPECT_EQ(FromHost(panel, PersistantWnd::WindowPlacementMessage,
                       {0x814, PanelId, 0, ULONG(touching.left), ULONG(touching.top), ULONG(touching.right),
                        ULONG(touching.bottom)}),
              0)
        << "applied, and left for other windows too";
    EXPECT_EQ(panel.GetWindowRect(), OWL::TRect(touching));

    // Wholly off every monitor: re-centred, size unchanged.
    RECT away{-30000, -30000, -29700, -29850};
    // Calls the handler directly, past the message dispatch. The rectangle is 300 by 150, and that
    // size must survive the centring.
    panel.OnPlacementMessage(PanelId, 0, away);
    RECT nearest{};
    GetNearestWorkArea(away, nearest);
    EXPECT_EQ(panel.GetWindowRect(), RecentredIn(away, nearest));

    // PositionOnly keeps the size.
    panel.SetOptions(PersistantWnd::PositionOnly);
    // Read before the call, because the rectangle sent next is 45 by 45 and that size must be
    // ignored.
    OWL::TSize size = panel.GetWindowRect().Size();
    panel.OnPlacementMessage(PanelId, 0, RECT{work.left + 5, work.top + 5, work.left + 50, work.top + 50});
    EXPECT_EQ(panel.GetWindowRect(), OWL::TRect(OWL::TPoint(work.left + 5, work.top + 5), size));
}

TEST_F(PersistantWndTest, ShowMessagesFromTheHost) {
    Panel notCreated(&owner, PanelId, 0);
    // The handler's result reads the other way round from the dispatch result: it gives 1 for a
    // foreign pair and 0 when it acted, while FromHost gives 1 for a show command that was carried
    // out.
    EXPECT_EQ(notCreated.OnShowMessage(PanelId + 1, 0, SC_MAXIMIZE), 1);
    // Before creation there is no window to maximize, so the command is kept in the style that
    // Create will use.
    EXPECT_EQ(notCreated.OnShowMessage(PanelId, 0, SC_MAXIMIZE), 0);
    EXPECT_TRUE(notCreated.Attr.Style & WS_MAXIMIZE) << "only the creation style changes";
    FakeApplication::Instance().visible = false;
    notCreated.OnShowMessage(PanelId, 0, SC_RESTORE);
    EXPECT_FALSE(notCreated.Attr.Style & WS_VISIBLE);

    Panel panel(&owner, PanelId, 0);
    // Switched back on before Create, so that the panel starts visible and the last check can see
    // it being hidden.
    FakeApplication::Instance().visible = true;
    ASSERT_TRUE(panel.Create());
    EXPECT_EQ(FromHost(panel, PersistantWnd::WindowShowMessage, {0x114, PanelId, 0, SC_MAXIMIZE}), 1);
    EXPECT_TRUE(panel.IsZoomed());
    panel.OnShowMessage(PanelId, 0, SC_RESTORE);
    EXPECT_FALSE(panel.IsZoomed());
    FakeApplication::Instance().visible = false;
    panel.OnShowMessage(PanelId, 0, SC_RESTORE);
    EXPECT_FALSE(panel.IsWindowVisible()) << "hidden while the application is not visible";
}

TEST_F(PersistantWndTest, CloseMessagesFromTheHost) {
    Panel panel(&owner, PanelId, 0);
    ASSERT_TRUE(panel.Create());
    // The pair matches but the last word is 1, which does not close the window; the next message
    // has the right word but another second id. Neither counts as handled.
    EXPECT_EQ(FromHost(panel, PersistantWnd::WindowCloseMessage, {0x114, PanelId, 0, 1}), 0);
    EXPECT_EQ(FromHost(panel, PersistantWnd::WindowCloseMessage, {0x114, PanelId, 1, 0}), 0);
    EXPECT_TRUE(panel.IsWindow());
    EXPECT_EQ(FromHost(panel, PersistantWnd::WindowCloseMessage, {0x114, PanelId, 0, 0}), 1);
    EXPECT_FALSE(panel.IsWindow());

    Panel orphan(nullptr, PanelId, 0);
    ASSERT_TRUE(orphan.Create());
    EXPECT_EQ(orphan.OnCloseMessage(PanelId, 0, false), 1) << "a window without a parent stays";
}

// A host object that keeps one rectangle for the panel's pair.
class Source : public ZEL::StaticObject<IKYRPlacementSource> {
public:
    RECT kept{};
    // When false the source answers S_OK with a null reply, so a missing placement is no failure
    // of the call.
    bool keeps = true;
    // What the window asked for, kept so that the test can check the request as well as the
    // result.
    ULONG askedKey = 0;
    LONG askedFirst = 0;
    HRESULT STDMETHODCALLTYPE RequestPlacement(IKYRHostMessage* request, IUnknown** reply) override {
        *reply = nullptr;
        if (request) {
            request->GetKey(&askedKey);
            request->GetValue(0, &askedFirst);
        }
        if (!keeps)
            return S_OK;
        // Kept in a member and not in a local, because the message is used after this method has
        // returned and may still refer to these words.
        payload = {
            0x814, PanelId, 0, ULONG(kept.left), ULONG(kept.top), ULONG(kept.right), ULONG(kept.bottom)};
        // The reference from creation passes to the caller together with the reply and is
        // therefore not released here.
        IKYRMessage* message = nullptr;
        KYRGetMessageService()->CreateMessage(PersistantWnd::WindowPlacementMessage, 0, 0, 0, 0,
                                              payload.data(), &message);
        *reply = message;
        return S_OK;
    }
    std::vector<ULONG> payload;
};

TEST_F(PersistantWndTest, LoadsItsPlacementFromAHostObject) {
    Panel panel(&owner, PanelId, 0);
    ASSERT_TRUE(panel.Create());
    RECT work{};
    GetNearestWorkArea(panel.GetWindowRect(), work);
    Source source;
    // Lies inside the work area, so it is applied unchanged and can be compared exactly.
    source.kept = RECT{work.left + 40, work.top + 50, work.left + 250, work.top + 160};
    EXPECT_TRUE(panel.LoadPlacement(&source));
    EXPECT_EQ(source.askedKey, PersistantWnd::WindowPlacementMessage);
    EXPECT_EQ(ULONG(source.askedFirst), PanelId);
    EXPECT_EQ(panel.GetWindowRect(), OWL::TRect(source.kept));

    source.keeps = false;
    EXPECT_FALSE(panel.LoadPlacement(&source)) << "no reply leaves the window where it is";
    EXPECT_FALSE(panel.LoadPlacement(nullptr));
}

TEST_F(PersistantWndTest, AWindowOfItsOwnFollowsTheApplicationsVisibility) {
    FakeApplication::Instance().visible = false;
    auto* hidden = new PersistantWnd(&owner, nullptr, PanelId, 0, 0);
    EXPECT_FALSE(hidden->Attr.Style & WS_VISIBLE);
    EXPECT_TRUE(hidden->IsFlagSet(OWL::wfDeleteOnClose));
    FakeApplication::Instance().visible = true;
    auto* shown = new PersistantWnd(&owner, nullptr, PanelId, 0, 0);
    EXPECT_TRUE(shown->Attr.Style & WS_VISIBLE);
    // This one never gets a window, so no close will delete it and the test has to.
    delete hidden;
    // The window deletes itself when it closes.
    shown->Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    ASSERT_TRUE(shown->Create());
    // Taken before the close, because the object is gone afterwards and shown must not be used
    // again; the bare handle can still be tested.
    HWND handle = shown->GetHandle();
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
}

} // namespace
