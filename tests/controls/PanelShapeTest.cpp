// The shape of the status panels: a dialog that is also a persistent window, sharing one window object,
// with its own table searched before the persistent window's and the dialog's.
#include "controls/DialogBase.h"
#include "controls/PersistantWnd.h"
#include "framework/FrameworkAccess.h"
#include "owl/WindowEvents.h"
#include "tests/controls/FakeApplication.h"
#include "tests/controls/ModalSteps.h"

#include <gtest/gtest.h>

namespace {

constexpr int PictureDialog = 300;

// Target that counts the placement messages the panel reports and ignores the others.
class Counter : public IMessageHandler {
public:
    int placements = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = static_cast<IMessageHandler*>(this);
        return S_OK;
    }
    // Fixed counts: the object is a member of Panel, so a Release must never delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage* message) override {
        ULONG id = 0;
        message->GetId(&id);
        if (id == PersistantWnd::WindowPlacementMessage)
            ++placements;
        return 0;
    }
    HRESULT STDMETHODCALLTYPE AddHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSender(IMessageHandler**) override { return E_NOTIMPL; }
};

class Panel : public ZEL::DialogBase, public PersistantWnd {
public:
    explicit Panel(OWL::TWindow* parent) : DialogBase(parent, PictureDialog), PersistantWnd(0x00420001, 0) {
        // By the time the body runs the counter has been constructed, so its address can be handed
        // over.
        SetTarget(&counter, false);
    }
    Counter counter;
    int timerTicks = 0;
    int destroys = 0;
    void EvTimer(UINT) { ++timerTicks; }
    void EvDestroy() { ++destroys; }

    DECLARE_RESPONSE_TABLE(Panel);

protected:
    void SetupWindow() override {
        // The dialog is set up first; the placement that follows goes unreported, so the counter
        // is still 0 when Create returns.
        DialogBase::SetupWindow();
        PlaceWithoutNotify();
    }
};

// The order of the bases is the order of the search after the panel's own entries, so swapping
// them would let the dialog's entries answer first.
DEFINE_RESPONSE_TABLE2(Panel, PersistantWnd, DialogBase) = {
    EV_WM_TIMER,
    EV_WM_DESTROY,
    END_RESPONSE_TABLE,
};

TEST(PanelShape, ADialogThatIsAlsoAPersistentWindow) {
    FakeApplication::Instance();
    OWL::TWindow owner(static_cast<OWL::TWindow*>(nullptr), L"owner");
    owner.Attr.Style = WS_POPUP | WS_VISIBLE;
    owner.Attr.W = 500;
    owner.Attr.H = 400;
    ASSERT_TRUE(owner.Create());

    auto* panel = new Panel(&owner);
    // The panel deletes itself when it closes, so the test has no delete. After Esc only the saved
    // window handle may be used, not the pointer.
    panel->SetFlag(OWL::wfDeleteOnClose);
    ASSERT_TRUE(panel->Create());
    HWND handle = panel->GetHandle();
    EXPECT_EQ(panel->counter.placements, 0) << "the first placement is not reported";

    panel->SendMessage(WM_TIMER, 1);
    EXPECT_EQ(panel->timerTicks, 1);
    // The move is handled before the call returns, so the count can be checked without pumping
    // messages.
    panel->SetWindowPos(nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(panel->counter.placements, 1) << "the persistent window's entries come next";

    // Esc in the host's loop: the dialog's Cancel.
    PostMessageW(GetWindow(handle, GW_CHILD), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(handle); }));
}

} // namespace
