// The pod and stimulator proxies against the stand-in host's simulated pod and stimulator, and the pod's
// register bytes against a register device that records them.
#include "schedule/JNHoroPodProxy.h"
#include "schedule/KMStimProxy.h"
#include "schedule/PodOwner.h"
#include "tests/schedule/ScheduleHost.h"
#include "utility/StringOutArg.h"

#include <algorithm>

namespace {

using namespace VexilHorolan;

using Texts = std::vector<std::string>;

// Gives each test a document with one pod and a proxy that the test drives directly. The proxy is
// separate from the one global holds, so the schedule itself takes no part.
class PodType : public ScheduleHost {
protected:
    PodType() {
        document = NewDocument();
        pod = AttachPod(document);
        data = document->Data();
        transcript.clear();
    }
    // Runs before the base class takes the host down, so the proxy goes while global and the
    // documents still exist.
    ~PodType() override { proxy->Release(); }

    // Reads until the selected transmitter has reported.
    void ReadUntilReady(int tx) {
        for (int i = 0; i < 10 && !pod->IsOn(); ++i)
            proxy->TxOn(data);
        // A reading needs transmitter time behind it: the battery test reads once before this wait
        // and still gets TxUnknown.
        clock.Pass(3 * HostClock::UnitsPerSecond);
        ASSERT_TRUE(proxy->ReadTxStatus(data, tx));
    }

    JNHoroPodProxy* proxy = new JNHoroPodProxy(global.get(), &global->Records());
    DataDocument* document;
    SimulatedPod* pod;
    IHostDataDocument* data;
};

TEST_F(PodType, IsNamedAndLeadsByTwoSeconds) {
    ZEL::String name;
    proxy->GetName(0, ZEL::StringOut(name));
    EXPECT_EQ(Utf8(name.c_str()), "JN Horolan Pod");
    double lead = 0;
    EXPECT_TRUE(proxy->GetLeadSeconds(lead));
    EXPECT_EQ(lead, 2.0);
    EXPECT_EQ(proxy->CreatePanel(0, nullptr), S_OK);
    EXPECT_EQ(windows.log.front(), "new pod panel 1 from 165");
    EXPECT_EQ(proxy->CreateSubpane(0, nullptr, 0, 0, 1, 1, global.get()), S_OK);
    EXPECT_NE(std::find(windows.log.begin(), windows.log.end(), "new pod subpane 1 from 159"),
              windows.log.end());
}

TEST_F(PodType, FindsThePodInputsAndTalksToTheFirst) {
    // The fixture has already attached one pod, so this second one makes the count 2; hiding the
    // first later leaves 1.
    document->Unit().AttachPod(3);
    int count = 0;
    EXPECT_TRUE(proxy->GetHardwareCount(data, count));
    EXPECT_EQ(count, 2);
    DataDocument* plain = NewDocument();
    EXPECT_FALSE(proxy->GetHardwareCount(plain->Data(), count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(proxy->DetectHardware(0, nullptr), E_FAIL);
    pod->GetFaults().hidden = true;
    EXPECT_TRUE(proxy->GetHardwareCount(data, count));
    EXPECT_EQ(count, 1);
}

TEST_F(PodType, SelectsEachTransmitterAndNothingOutsideTheTwelve) {
    proxy->DetectHardware(0, data);
    for (int tx = 0; tx < 12; ++tx) {
        EXPECT_TRUE(proxy->SelectTx(data, tx));
        EXPECT_EQ(pod->Selected(), tx);
    }
    transcript.clear();
    // An index outside 0 to 11 returns true but writes nothing, and transmitter 11 stays selected.
    // Success therefore does not prove that a selection was made.
    EXPECT_TRUE(proxy->SelectTx(data, 12));
    EXPECT_TRUE(proxy->SelectTx(data, -1));
    EXPECT_EQ(pod->Selected(), 11);
    EXPECT_TRUE(transcript.empty());
    EXPECT_TRUE(proxy->Attach(data));
    EXPECT_EQ(transcript, Texts{"pod: Data1 select none"});
}

TEST_F(PodType, SwitchesTheTransmitterAndRemoteKeepingTheOtherBit) {
    proxy->DetectHardware(0, data);
    // Both bits are moved to the low and off state first, so each later switch shows that it
    // leaves the other alone: TxOn must keep the remote low, RemoteHigh must keep the transmitter
    // on.
    EXPECT_TRUE(proxy->RemoteLow(data));
    EXPECT_TRUE(proxy->TxOff(data));
    EXPECT_FALSE(pod->IsRemoteHigh());
    EXPECT_FALSE(pod->IsOn());
    EXPECT_TRUE(proxy->TxOn(data));
    EXPECT_TRUE(pod->IsOn());
    EXPECT_FALSE(pod->IsRemoteHigh());
    EXPECT_TRUE(proxy->RemoteHigh(data));
    EXPECT_TRUE(pod->IsRemoteHigh());
    EXPECT_TRUE(pod->IsOn());
}

struct BatteryCase {
    SimulatedPod::Battery battery;
    int status;
};

class PodBattery : public PodType, public testing::WithParamInterface<BatteryCase> {};

TEST_P(PodBattery, AReadingGivesTheSelectedTransmittersStatus) {
    pod->At(6).battery = GetParam().battery;
    proxy->DetectHardware(0, data);
    proxy->SelectTx(data, 6);
    int status = -1;
    // This first reading succeeds but carries no battery report yet, hence TxUnknown; a true
    // result means the access worked, not that a status is known.
    ASSERT_TRUE(proxy->ReadTxStatus(data, 6));
    proxy->GetTxStatus(6, status);
    EXPECT_EQ(status, TxUnknown);
    ReadUntilReady(6);
    proxy->GetTxStatus(6, status);
    EXPECT_EQ(status, GetParam().status);
    bool ready = false;
    EXPECT_TRUE(proxy->IsPodReady(ready));
    ZEL::Time time;
    EXPECT_TRUE(proxy->GetTxStatusTime(6, time));
    EXPECT_EQ(time.LocalValue(), ZEL::Time::Now().LocalValue());
}

INSTANTIATE_TEST_SUITE_P(Batteries, PodBattery,
                         testing::Values(BatteryCase{SimulatedPod::Battery::Good, TxBatteryGood},
                                         BatteryCase{SimulatedPod::Battery::Low, TxBatteryLow},
                                         BatteryCase{SimulatedPod::Battery::Critical, TxBatteryCritical},
                                         BatteryCase{SimulatedPod::Battery::Unknown, TxUnknown}));

TEST_F(PodType, CountsAsReadyToRecordOnTheFifthReadyReadingInARow) {
    proxy->DetectHardware(0, data);
    proxy->SelectTx(data, 0);
    ReadUntilReady(0);
    bool ready = false;
    // The answer is true at the fifth and tenth readings and false at 6 to 9, so a run of five is
    // used up when it is complete and the next five have to be counted again.
    for (int reading = 1; reading <= 10; ++reading) {
        proxy->ReadTxStatus(data, 0);
        proxy->CountReadyReading(data);
        EXPECT_EQ(proxy->ReadyToRecord(data, ready), reading % 5 == 0) << reading;
    }
    proxy->ReadTxStatus(data, 0);
    proxy->CountReadyReading(data);
    proxy->TxOff(data);
    proxy->ReadTxStatus(data, 0);
    proxy->CountReadyReading(data);
    EXPECT_FALSE(proxy->ReadyToRecord(data, ready));
}

TEST_F(PodType, StatusesOutsideTheTransmittersAreNoneAndUnreadOnesUnknown) {
    int status = -1;
    proxy->GetTxStatus(12, status);
    EXPECT_EQ(status, TxNone);
    proxy->GetTxStatus(-1, status);
    EXPECT_EQ(status, TxNone);
    proxy->GetTxLatchedStatus(3, status);
    EXPECT_EQ(status, TxUnknown);
    proxy->GetTxStatus(3, status);
    EXPECT_EQ(status, TxUnknown);
    // Starts at a nonzero time so that the check shows a failed query clears the output instead of
    // leaving the old value.
    ZEL::Time time(5.0, 0.0);
    EXPECT_FALSE(proxy->GetTxStatusTime(3, time));
    EXPECT_EQ(time.LocalValue(), 0.0);
    EXPECT_FALSE(proxy->SetTxStatusValid(12, true, time));
}

TEST_F(PodType, CommittingBringsBackTheLastKnownStatus) {
    pod->At(2).battery = SimulatedPod::Battery::Low;
    proxy->DetectHardware(0, data);
    proxy->SelectTx(data, 2);
    ReadUntilReady(2);
    // Marking a status invalid hides it but does not forget it. The steps give Low after the
    // reading, Unknown after this call, still Unknown after CommitStatuses, and Low again once the
    // status is marked valid with a time.
    proxy->SetTxStatusValid(2, false, ZEL::Time());
    int status = -1;
    proxy->GetTxStatus(2, status);
    EXPECT_EQ(status, TxUnknown);
    EXPECT_TRUE(proxy->CommitStatuses());
    proxy->GetTxStatus(2, status);
    EXPECT_EQ(status, TxUnknown);
    proxy->SetTxStatusValid(2, true, ZEL::Time::Now());
    proxy->GetTxStatus(2, status);
    EXPECT_EQ(status, TxBatteryLow);
    proxy->GetTxLatchedStatus(2, status);
    EXPECT_EQ(status, TxBatteryLow);
}

TEST_F(PodType, FailingRegistersFailTheOperations) {
    proxy->DetectHardware(0, data);
    pod->GetFaults().reads = true;
    EXPECT_FALSE(proxy->ReadTxStatus(data, 0));
    // The remote and transmitter bits share one register, so a switch reads it before writing; a
    // failed read has to stop the switch, since the other bit would be lost.
    EXPECT_FALSE(proxy->RemoteHigh(data));
    pod->GetFaults().reads = false;
    pod->GetFaults().writes = true;
    EXPECT_FALSE(proxy->SelectTx(data, 0));
    EXPECT_FALSE(proxy->TxOn(data));
    EXPECT_FALSE(proxy->Attach(data));
    pod->GetFaults().writes = false;
    // A pod that no longer reports itself is read without any access.
    pod->GetFaults().hidden = true;
    pod->GetFaults().reads = true;
    EXPECT_TRUE(proxy->ReadTxStatus(data, 0));
    EXPECT_TRUE(proxy->SelectTx(data, 0));
}

TEST_F(PodType, WhileAnotherDocumentOwnsThePodNothingTouchesIt) {
    DataDocument* other = NewDocument();
    proxy->DetectHardware(0, data);
    // The owner is shared by the whole process, so the claim must be given back before the test
    // ends or later tests would find the pod taken.
    ClaimPodOwner(other->Data());
    // Any access would now fail, so the chain of true results below proves that each call returned
    // before it reached the pod.
    pod->GetFaults().reads = pod->GetFaults().writes = true;
    transcript.clear();
    EXPECT_TRUE(proxy->Attach(data) && proxy->RemoteLow(data) && proxy->RemoteHigh(data) &&
                proxy->TxOff(data) && proxy->TxOn(data) && proxy->SelectTx(data, 4) &&
                proxy->ReadTxStatus(data, 4) && proxy->CountReadyReading(data));
    EXPECT_TRUE(transcript.empty());
    ReleasePodOwner(other->Data());
    EXPECT_TRUE(IsPodOwnerFree());
    EXPECT_FALSE(proxy->ReadTxStatus(data, 4));
}

// A document whose recording hardware is one register device with a pod on input 1: it answers the
// control register with a set value and records what is written.
class RegisterDocument : public Counted<IHostDataDocument, IHostRecordingHardware, IHostRegisterDevice> {
public:
    HRESULT STDMETHODCALLTYPE GetPartA(IUnknown** part) override { return None(part); }
    HRESULT STDMETHODCALLTYPE GetDataSource(IHostDataSource** source) override { return None(source); }
    HRESULT STDMETHODCALLTYPE GetPartB(IUnknown** part) override { return None(part); }
    HRESULT STDMETHODCALLTYPE StartSampling(double) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE StopSampling() override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE AddComment(ULONG, LONG, HostDataPosition, ZEL::IZELString*, ULONG,
                                         ULONG) override {
        return E_FAIL;
    }
    // Document, hardware and device are one object. Each pointer handed out carries its own
    // reference, which the caller releases, as COM requires.
    HRESULT STDMETHODCALLTYPE GetRecordingHardware(IHostRecordingHardware** hardware) override {
        *hardware = this;
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPartC(IUnknown** part) override { return None(part); }
    HRESULT STDMETHODCALLTYPE GetChannelList(IHostChannelList** list) override { return None(list); }

    HRESULT STDMETHODCALLTYPE GetInputCount(LONG, LONG* count) override {
        *count = 2;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CanStartSampling(LONG, VARIANT_BOOL* can) override { return Flag(can); }
    HRESULT STDMETHODCALLTYPE GetRunState(LONG, VARIANT_BOOL* running) override { return Flag(running); }
    HRESULT STDMETHODCALLTYPE IsSampling(LONG, VARIANT_BOOL* sampling) override { return Flag(sampling); }
    HRESULT STDMETHODCALLTYPE GetDevice(LONG, LONG, IUnknown** device) override {
        *device = static_cast<IHostRegisterDevice*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsHardwareFound(LONG, VARIANT_BOOL* found, BSTR* text) override {
        *text = nullptr;
        return Flag(found);
    }
    HRESULT STDMETHODCALLTYPE GetSamplingSetup(IHostSamplingSetup** setup) override { return None(setup); }

    // Input 0 reports no pod, so the proxy has to search the two inputs and address its accesses
    // to input 1.
    HRESULT STDMETHODCALLTYPE GetInputInfo(LONG input, LONG, HostInputInfo* info) override {
        info->deviceType = input == 1 ? HostPodDeviceType : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE WriteRegisters(LONG input, LONG, LONG first, LONG count,
                                             const BYTE* bytes) override {
        written.push_back({input, first, std::vector<BYTE>(bytes, bytes + count)});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReadRegisters(LONG input, LONG, LONG first, LONG count, BYTE* bytes) override {
        // Accepts just the one-byte read of register 1 on input 1; a proxy that reads elsewhere
        // gets an error.
        if (input != 1 || first != 1 || count != 1)
            return E_INVALIDARG;
        bytes[0] = control;
        return S_OK;
    }

    struct Write {
        LONG input;
        LONG first;
        std::vector<BYTE> bytes;
        bool operator==(const Write&) const = default;
    };
    // Set by the tests and left alone by WriteRegisters, so each read gives the test's value and
    // not the last one written.
    BYTE control = 0;
    std::vector<Write> written;

private:
    template <class T> static HRESULT None(T** out) {
        *out = nullptr;
        return E_FAIL;
    }
    static HRESULT Flag(VARIANT_BOOL* flag) {
        *flag = VARIANT_FALSE;
        return S_OK;
    }
};

using Write = RegisterDocument::Write;

class PodRegisters : public testing::Test {
protected:
    PodRegisters() { proxy->DetectHardware(0, &pod); }
    ~PodRegisters() override { proxy->Release(); }

    RegisterDocument pod;
    // The register operations need neither the global object nor the records, so both are null
    // here.
    JNHoroPodProxy* proxy = new JNHoroPodProxy(nullptr, nullptr);
};

TEST_F(PodRegisters, ControlWritesSetOneBitKeepTheOtherAndFillTheRest) {
    pod.control = 0x02;
    proxy->TxOff(&pod);
    pod.control = 0x03;
    proxy->TxOn(&pod);
    proxy->RemoteHigh(&pod);
    pod.control = 0x00;
    proxy->RemoteLow(&pod);
    // Bit 0 is set for off, bit 1 for remote low, and the upper six bits are written as ones. From
    // 0x02, TxOff gives 0x02 | 0x01 | 0xFC = 0xFF. From 0x03, TxOn clears bit 0 and gives 0xFE,
    // and RemoteHigh clears bit 1 and gives 0xFD. From 0x00, RemoteLow sets bit 1 and gives 0xFE.
    EXPECT_EQ(pod.written,
              (std::vector<Write>{{1, 1, {0xFF}}, {1, 1, {0xFE}}, {1, 1, {0xFD}}, {1, 1, {0xFE}}}));
}

TEST_F(PodRegisters, TheSelectionIsWrittenHighByteFirst) {
    proxy->SelectTx(&pod, 0);
    proxy->SelectTx(&pod, 11);
    proxy->Attach(&pod);
    // Each selection is one 16-bit value in two bytes from register 0x98: transmitter 0 is 0x00A3
    // = 163, transmitter 11 is 0x07A2 = 1954, and Attach writes 0 for none. Transmitter 5, with
    // 977, would go out as 0x03, 0xD1.
    EXPECT_EQ(pod.written, (std::vector<Write>{
                               {1, 0x98, {0x00, 0xA3}}, {1, 0x98, {0x07, 0xA2}}, {1, 0x98, {0x00, 0x00}}}));
    EXPECT_EQ(JNHoroPodProxy::SelectionValue(5), 977);
}

TEST_F(PodRegisters, AReadingSetsReadinessAndTheBatteryCode) {
    bool ready = false;
    int status = 0;
    pod.control = 0x20;
    proxy->ReadTxStatus(&pod, 3);
    EXPECT_TRUE(proxy->IsPodReady(ready));
    // No reading has been counted yet. A count of zero passes like a full run of five, so the
    // answer rests on readiness alone.
    EXPECT_TRUE(proxy->ReadyToRecord(&pod, ready));
    proxy->GetTxStatus(3, status);
    EXPECT_EQ(status, TxUnknown);
    // Bit 0 is set, as TxOff writes it, and the pod is not ready, yet the battery code is still
    // decoded. In these values the top two bits tell the codes apart: 0x20 has 00 for unknown,
    // 0x61 has 01 for critical, 0xE0 has 11 for low and 0xA0 has 10 for good.
    pod.control = 0x61;
    proxy->ReadTxStatus(&pod, 3);
    EXPECT_FALSE(proxy->IsPodReady(ready));
    EXPECT_FALSE(proxy->ReadyToRecord(&pod, ready));
    proxy->GetTxStatus(3, status);
    EXPECT_EQ(status, TxBatteryCritical);
    pod.control = 0xE0;
    proxy->ReadTxStatus(&pod, 3);
    proxy->GetTxStatus(3, status);
    EXPECT_EQ(status, TxBatteryLow);
    pod.control = 0xA0;
    proxy->ReadTxStatus(&pod, 3);
    proxy->GetTxStatus(3, status);
    EXPECT_EQ(status, TxBatteryGood);
}

class StimType : public ScheduleHost {
protected:
    StimType() {
        document = NewDocument();
        data = document->Data();
        stimulator = &document->Unit().AttachStimulator();
        transcript.clear();
    }
    ~StimType() override { proxy->Release(); }

    KMStimProxy* proxy = new KMStimProxy(global.get(), &global->Records());
    DataDocument* document;
    IHostDataDocument* data;
    SimulatedStimulator* stimulator;
};

TEST_F(StimType, IsNamedAndHasTheStandardPanelAndItsOwnSubpane) {
    ZEL::String name;
    proxy->GetName(0, ZEL::StringOut(name));
    EXPECT_EQ(Utf8(name.c_str()), "Pulse Stim");
    double lead = 0;
    proxy->GetLeadSeconds(lead);
    EXPECT_EQ(lead, 1.0);
    proxy->CreatePanel(0, nullptr);
    EXPECT_EQ(windows.log.front(), "new standard panel 1 from 112");
    proxy->CreateSubpane(0, nullptr, 0, 0, 1, 1, global.get());
    EXPECT_NE(std::find(windows.log.begin(), windows.log.end(), "new stim subpane 1 from 168"),
              windows.log.end());
}

TEST_F(StimType, IsFoundOnlyWhereTheHardwareHasAStimulator) {
    int count = 0;
    EXPECT_TRUE(proxy->GetHardwareCount(data, count));
    EXPECT_EQ(count, 1);
    DataDocument* plain = NewDocument();
    EXPECT_FALSE(proxy->GetHardwareCount(plain->Data(), count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(proxy->DetectHardware(0, plain->Data()), E_FAIL);
    EXPECT_EQ(proxy->DetectHardware(0, nullptr), E_FAIL);
}

TEST_F(StimType, ReadsAndSetsTheTwoLevels) {
    double volts = 1;
    // Levels are numbered 1 for the lower and 2 for the upper one; 0 and 3 are refused.
    EXPECT_TRUE(proxy->GetVoltageLimit(data, 1, volts));
    EXPECT_EQ(volts, -5.0);
    EXPECT_TRUE(proxy->GetVoltageLimit(data, 2, volts));
    EXPECT_EQ(volts, 5.0);
    EXPECT_FALSE(proxy->GetVoltageLimit(data, 3, volts));
    EXPECT_EQ(volts, 0.0);
    // A level within a tiny tolerance of the present one counts as unchanged: it differs from -5
    // by 1e-10, so the call succeeds without writing to the stimulator.
    EXPECT_TRUE(proxy->SetOutputLevel(data, 1, -5.0 + 1e-10));
    EXPECT_TRUE(transcript.empty());
    EXPECT_TRUE(proxy->SetOutputLevel(data, 2, 4.5));
    EXPECT_EQ(transcript, Texts{"stim: Data1 upper 4.5 V"});
    EXPECT_FALSE(proxy->SetOutputLevel(data, 0, 1.0));
    EXPECT_FALSE(proxy->GetVoltageLimit(NewDocument()->Data(), 1, volts));
}

TEST_F(StimType, IsReadyInStateTwoWithoutTheHoldFlag) {
    bool ready = false;
    EXPECT_TRUE(proxy->ReadyToRecord(data, ready));
    EXPECT_TRUE(ready);
    // Starts from a stimulator that is ready, then spoils one condition at a time, so either the
    // hold flag or a wrong state is enough to refuse.
    stimulator->hold = true;
    EXPECT_FALSE(proxy->ReadyToRecord(data, ready));
    EXPECT_FALSE(ready);
    stimulator->hold = false;
    stimulator->state = 1;
    EXPECT_FALSE(proxy->ReadyToRecord(data, ready));
}

TEST_F(StimType, WhileTheBatteryTestOwnsThePodTheStimulatorIsLeftAlone) {
    DataDocument* other = NewDocument();
    ClaimPodOwner(other->Data());
    transcript.clear();
    bool ready = true;
    double volts = 1;
    EXPECT_FALSE(proxy->ReadyToRecord(data, ready));
    EXPECT_FALSE(ready);
    EXPECT_FALSE(proxy->GetVoltageLimit(data, 1, volts));
    EXPECT_EQ(volts, 0.0);
    // While another document is the owner, setting a level reports true without doing anything,
    // whereas the queries above report false and clear their outputs. A true result here does not
    // mean that the level was set.
    EXPECT_TRUE(proxy->SetOutputLevel(data, 1, 2.0));
    EXPECT_TRUE(transcript.empty());
    ReleasePodOwner(other->Data());
}

TEST_F(StimType, ARecordingWaitsUntilTheStimulatorIsReady) {
    global->SetHwKind(HwStim);
    global->SetHwTypeKMStim(global->Records());
    Plan(5, 60, {0});
    stimulator->hold = true;
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunSeconds(20);
    EXPECT_TRUE(Lines("sampling:").empty());
    // Twenty seconds have passed since 08:00:00 with the hold flag set, and no recording has
    // begun. The flag is cleared at 08:00:20, so the next tick, at 08:00:21, starts it.
    stimulator->hold = false;
    RunSeconds(2);
    EXPECT_EQ(Lines("sampling:"), Texts{"sampling: Data1 start 2025-01-06 08:00:21"});
}

} // namespace
