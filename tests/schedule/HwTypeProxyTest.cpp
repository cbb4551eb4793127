// The no-hardware proxy: its interface, its panel and subpane, and its hardware answers.
#include "schedule/HwTypeProxyBase.h"
#include "schedule/IHoroGlobalSettings.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/FakeWindows.h"
#include "utility/StringOutArg.h"

#include <gtest/gtest.h>

namespace {

using namespace VexilHorolan;

// Calls a heap-allocated proxy directly and compares what it does to its windows with the ordered
// log that the fake windows keep. The proxy is built over the fixture's global object and that
// object's records, so it has to go before them: the destructor body gives up the fixture's
// reference while the members still exist. A test that makes a second proxy releases it itself.
// Some tests clear the log midway, so that the next comparison covers only the calls that follow.
class ProxyTest : public testing::Test {
protected:
    VexilHoroGlobal global;
    FakeWindows windows;
    // Starts with one reference, so one Release with no other holder deletes it.
    HwTypeProxyBase* proxy = new HwTypeProxyBase(&global, &global.Records());
    // Only its address is handed on.
    IHoroGlobalSettings* settings = reinterpret_cast<IHoroGlobalSettings*>(&global);

    ~ProxyTest() override { proxy->Release(); }

    HRESULT PanelOpen(VARIANT_BOOL& open) { return proxy->IsPanelOpen(0, &open); }
};

TEST_F(ProxyTest, IsACountedComObject) {
    IUnknown* unknown = nullptr;
    ASSERT_EQ(proxy->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    IHoroHwType* type = nullptr;
    ASSERT_EQ(proxy->QueryInterface(KYR::IidOf<IHoroHwType>(), reinterpret_cast<void**>(&type)), S_OK);
    EXPECT_EQ(type, static_cast<IHoroHwType*>(proxy));
    // Starts non-null, so the null check below shows that a refused query clears the caller's
    // pointer.
    void* other = proxy;
    EXPECT_EQ(proxy->QueryInterface(KYR::IidOf<IObserver>(), &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // Three references stand here, the fixture's and one from each successful query, so the two
    // releases leave 2 and then 1.
    EXPECT_EQ(unknown->Release(), 2u);
    EXPECT_EQ(type->Release(), 1u);
}

TEST_F(ProxyTest, TheLastReleaseDeletesTheProxyAndItsPanel) {
    auto* own = new HwTypeProxyBase(&global, &global.Records());
    own->CreatePanel(0, nullptr);
    EXPECT_EQ(own->Release(), 0u);
    EXPECT_EQ(windows.log.back(), "standard panel 1: deleted");
}

TEST_F(ProxyTest, IsNamedNone) {
    ZEL::String name;
    EXPECT_EQ(proxy->GetName(0, ZEL::StringOut(name)), S_OK);
    EXPECT_EQ(std::wstring(name.c_str()), L"None");
}

TEST_F(ProxyTest, APanelIsOpenFromCreationUntilItIsClosed) {
    // Starts true, so the false read back must have been written by the call that also returns
    // E_FAIL.
    VARIANT_BOOL open = VARIANT_TRUE;
    EXPECT_EQ(PanelOpen(open), E_FAIL);
    EXPECT_EQ(open, VARIANT_FALSE);

    EXPECT_EQ(proxy->CreatePanel(0, nullptr), S_OK);
    EXPECT_EQ(windows.log, (CallLog{"new standard panel 1 from 112", "standard panel 1: Create",
                                    "standard panel 1: Show 5"}));
    EXPECT_EQ(PanelOpen(open), S_OK);
    EXPECT_EQ(open, VARIANT_TRUE);
    EXPECT_EQ(proxy->Panel(), windows.lastPanel);

    windows.log.clear();
    EXPECT_EQ(proxy->ShowPanel(0, VARIANT_FALSE), S_OK);
    // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), yet it logs the same Show 5 as
    // creation does: a nonzero flag means show and is not passed through.
    EXPECT_EQ(proxy->ShowPanel(0, 7), S_OK);
    EXPECT_EQ(proxy->ClosePanel(0), S_OK);
    EXPECT_EQ(windows.log, (CallLog{"standard panel 1: Show 0", "standard panel 1: Show 5",
                                    "standard panel 1: Destroy 2", "standard panel 1: deleted"}));
    EXPECT_EQ(PanelOpen(open), E_FAIL);
    EXPECT_EQ(proxy->Panel(), nullptr);
}

TEST_F(ProxyTest, APanelTheUserClosedIsGone) {
    proxy->CreatePanel(0, nullptr);
    // Deletes the panel behind the proxy's back. The proxy must drop its pointer at that moment,
    // or Panel and ClosePanel below would use a deleted object.
    delete windows.lastPanel;
    VARIANT_BOOL open;
    EXPECT_EQ(PanelOpen(open), E_FAIL);
    EXPECT_EQ(proxy->Panel(), nullptr);
    windows.log.clear();
    EXPECT_EQ(proxy->ClosePanel(0), S_OK);
    EXPECT_TRUE(windows.log.empty());
}

TEST_F(ProxyTest, ANewPanelReplacesTheOldOne) {
    proxy->CreatePanel(0, nullptr);
    windows.log.clear();
    EXPECT_EQ(proxy->CreatePanel(0, nullptr), S_OK);
    // The old window is destroyed first, but the old object lives until the new one has been
    // constructed. It is deleted before the new panel's Create, so two panel windows do not exist
    // together.
    EXPECT_EQ(windows.log,
              (CallLog{"standard panel 1: Destroy 2", "new standard panel 2 from 112",
                       "standard panel 1: deleted", "standard panel 2: Create", "standard panel 2: Show 5"}));
}

TEST_F(ProxyTest, WithoutAPanelShowCloseAndDetectSucceedAndDoNothing) {
    EXPECT_EQ(proxy->ShowPanel(0, VARIANT_TRUE), S_OK);
    EXPECT_EQ(proxy->ClosePanel(0), S_OK);
    EXPECT_EQ(proxy->DetectHardware(0, nullptr), S_OK);
    EXPECT_TRUE(windows.log.empty());
}

TEST_F(ProxyTest, ASecondSubpaneReplacesTheFirst) {
    EXPECT_EQ(proxy->CreateSubpane(0, nullptr, 1, 2, 30, 40, settings), S_OK);
    EXPECT_EQ(proxy->CreateSubpane(0, nullptr, 5, 6, 70, 80, settings), S_OK);
    // Unlike a panel, the replaced subpane gets no Destroy call, only its deletion, which again
    // falls between the new object's construction and its Create.
    EXPECT_EQ(windows.log, (CallLog{"new none subpane 1 from 167", "none subpane 1: Create",
                                    "none subpane 1: Move 1 2 30 40", "new none subpane 2 from 167",
                                    "none subpane 1: deleted", "none subpane 2: Create",
                                    "none subpane 2: Move 5 6 70 80"}));
}

TEST_F(ProxyTest, WindowsAreRefusedWithoutWhatTheyNeed) {
    EXPECT_EQ(proxy->CreateSubpane(0, nullptr, 0, 0, 1, 1, nullptr), E_FAIL);
    // Without a global object both kinds of window are refused, even with valid settings. The
    // first check covers the opposite case, a global object but null settings.
    auto* orphan = new HwTypeProxyBase(nullptr, &global.Records());
    EXPECT_EQ(orphan->CreatePanel(0, nullptr), E_FAIL);
    EXPECT_EQ(orphan->CreateSubpane(0, nullptr, 0, 0, 1, 1, settings), E_FAIL);
    orphan->Release();
    EXPECT_TRUE(windows.log.empty());
}

// Uses no fixture, so no FakeWindows exists while the global object's own proxy is asked for a
// panel.
TEST(ProxyWithoutWindows, MakesNoWindowWhenNoneAreInstalled) {
    VexilHoroGlobal global;
    EXPECT_EQ(global.Proxy().CreatePanel(0, nullptr), E_FAIL);
    EXPECT_EQ(global.GetPanel(), nullptr);
}

TEST_F(ProxyTest, EveryHardwareOperationSucceedsWithoutHardware) {
    // The starting values differ from the expected answers, so an output that is left unwritten
    // shows up.
    int count = -1, status = -1;
    double value = -1;
    bool ready = false;
    ZEL::Time time(5.0, 0.0);
    EXPECT_TRUE(proxy->GetHardwareCount(nullptr, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(proxy->GetLeadSeconds(value));
    EXPECT_EQ(value, 1.0);
    // An index of -1 is answered with status 0 like the others, not refused.
    for (int tx : {-1, 0, 11, 12}) {
        EXPECT_TRUE(proxy->GetTxStatus(tx, status));
        EXPECT_EQ(status, 0);
        // Clears the 0 left by the previous call, so the latched status has to be written by its
        // own.
        status = -1;
        EXPECT_TRUE(proxy->GetTxLatchedStatus(tx, status));
        EXPECT_EQ(status, 0);
    }
    EXPECT_TRUE(proxy->GetTxStatusTime(3, time));
    EXPECT_EQ(time.LocalValue(), 0.0);
    EXPECT_FALSE(time.HasOffset());
    EXPECT_TRUE(proxy->GetVoltageLimit(nullptr, 1, value));
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(proxy->ReadyToRecord(nullptr, ready));
    EXPECT_TRUE(ready);
    ready = false;
    EXPECT_TRUE(proxy->IsPodReady(ready));
    EXPECT_TRUE(ready);
    // The chain stops at the first operation that returns false. Null documents are accepted
    // throughout.
    EXPECT_TRUE(proxy->Attach(nullptr) && proxy->RemoteLow(nullptr) && proxy->RemoteHigh(nullptr) &&
                proxy->SetOutputLevel(nullptr, 1, 2.0) && proxy->TxOff(nullptr) && proxy->TxOn(nullptr) &&
                proxy->SetSwitched(true) && proxy->CountReadyReading(nullptr) &&
                proxy->SelectTx(nullptr, 3) && proxy->ReadTxStatus(nullptr, 3) &&
                proxy->SetTxStatusValid(3, true, time) && proxy->CommitStatuses());
}

} // namespace
