// The recording unit's devices through their interfaces: the pod's register protocol, its transmitters
// and faults, and the stimulator output.
#include "utility/ComRef.h"
#include "host/vexil/devices/RecordingUnit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Clock units in a second, so a unit is 100 ns. A readyDelay of 3 falls due when now has grown by
// 30000000.
constexpr ULONGLONG Second = 10000000;

class Pod : public ::testing::Test {
protected:
    // The unit calls back for the time and for its reports, so a test moves time by changing now.
    // Both callbacks use members declared before unit, which therefore exist when the unit is
    // created.
    Pod()
        : unit(new RecordingUnit([this] { return now; },
                                 [this](const char* device, const std::string& text) {
                                     reports.push_back(std::string(device) + " " + text);
                                 })) {}
    // The fixture gives back the reference it got from new. The reports vector still exists at
    // this point, should the unit report while going away.
    ~Pod() override { unit->Release(); }

    // The status starts at 0xEE, a value no test expects, so a read that succeeds without filling
    // the byte is noticed.
    BYTE Read(LONG input = 1) {
        BYTE status = 0xEE;
        EXPECT_EQ(unit->ReadRegisters(input, 0, 1, 1, &status), S_OK);
        return status;
    }
    HRESULT Control(BYTE value, LONG input = 1) { return unit->WriteRegisters(input, 0, 1, 1, &value); }
    // Takes a transmitter counted from 0, or a negative number to select none by writing 0. The
    // value goes out high byte first: transmitter 4 is 814, or 0x032E, sent as 03 2E.
    HRESULT Select(int tx, LONG input = 1) {
        WORD value = tx < 0 ? 0 : SimulatedPod::SelectionValue(tx);
        BYTE bytes[2] = {BYTE(value >> 8), BYTE(value)};
        return unit->WriteRegisters(input, 0, 0x98, 2, bytes);
    }

    ULONGLONG now = 0;
    std::vector<std::string> reports;
    RecordingUnit* unit;
};

TEST_F(Pod, InputInfoMarksThePodInputOnly) {
    SimulatedPod* pod = unit->AttachPod(1);
    ASSERT_TRUE(pod);
    // Inputs count from 0, so Inputs itself is one past the last and gets no pod.
    EXPECT_EQ(unit->AttachPod(RecordingUnit::Inputs), nullptr);
    for (LONG input = 0; input < RecordingUnit::Inputs; ++input) {
        HostInputInfo info{sizeof info, {}, 0};
        ASSERT_EQ(unit->GetInputInfo(input, 0, &info), S_OK);
        EXPECT_EQ(info.deviceType == HostPodDeviceType, input == 1) << input;
    }
    // The caller states the structure's size, and a wrong one is refused even for a good input. It
    // is put right below, so that the next two failures can come only from the input number.
    HostInputInfo info{11, {}, 0};
    EXPECT_EQ(unit->GetInputInfo(1, 0, &info), E_INVALIDARG);
    info.size = sizeof info;
    EXPECT_EQ(unit->GetInputInfo(-1, 0, &info), E_INVALIDARG);
    EXPECT_EQ(unit->GetInputInfo(RecordingUnit::Inputs, 0, &info), E_INVALIDARG);
    // A pod input that does not report itself.
    pod->GetFaults().hidden = true;
    unit->GetInputInfo(1, 0, &info);
    EXPECT_NE(info.deviceType, HostPodDeviceType);
    // Registers of an input without a pod, of an input the unit does not have, of a register the pod lacks.
    BYTE byte = 0;
    EXPECT_EQ(unit->ReadRegisters(0, 0, 1, 1, &byte), E_INVALIDARG);
    EXPECT_EQ(unit->ReadRegisters(-1, 0, 1, 1, &byte), E_INVALIDARG);
    EXPECT_EQ(unit->ReadRegisters(1, 0, 2, 1, &byte), E_INVALIDARG);
    // The selection register is two bytes wide, so a write of one byte is refused.
    EXPECT_EQ(unit->WriteRegisters(1, 0, 0x98, 1, &byte), E_INVALIDARG);
}

TEST_F(Pod, TheSelectionRegisterTakesTheTwelveTransmitterValuesHighByteFirst) {
    unit->AttachPod(1);
    // The steps are 163 or 162, so the values cannot be had by multiplying the first: three times
    // 163 is 489, but the third value is 488.
    const WORD values[] = {163, 326, 488, 651, 814, 977, 1140, 1302, 1465, 1628, 1791, 1954};
    for (int tx = 0; tx < 12; ++tx) {
        EXPECT_EQ(SimulatedPod::SelectionValue(tx), values[tx]);
        BYTE bytes[2] = {BYTE(values[tx] >> 8), BYTE(values[tx])};
        ASSERT_EQ(unit->WriteRegisters(1, 0, 0x98, 2, bytes), S_OK);
        EXPECT_EQ(unit->PodAt(1)->Selected(), tx);
    }
    // 0x00A3 is 163, the first transmitter, and 0x07A2 is 1954, the last. The stray 0x00A4 is 164,
    // one off, and selects nothing: a value has to match exactly.
    BYTE first[2] = {0x00, 0xA3}, last[2] = {0x07, 0xA2}, none[2] = {0, 0}, stray[2] = {0x00, 0xA4};
    unit->WriteRegisters(1, 0, 0x98, 2, first);
    EXPECT_EQ(unit->PodAt(1)->Selected(), 0);
    unit->WriteRegisters(1, 0, 0x98, 2, last);
    EXPECT_EQ(unit->PodAt(1)->Selected(), 11);
    unit->WriteRegisters(1, 0, 0x98, 2, stray);
    EXPECT_EQ(unit->PodAt(1)->Selected(), -1);
    // A transmitter is selected again first, so that writing zero is a real change from selected
    // to none.
    unit->WriteRegisters(1, 0, 0x98, 2, last);
    unit->WriteRegisters(1, 0, 0x98, 2, none);
    EXPECT_EQ(unit->PodAt(1)->Selected(), -1);
    EXPECT_EQ(reports.back(), "pod select none");
}

// The control writes as the schedule makes them: read register 1, keep the other control bit, set the
// bits above to 1.
TEST_F(Pod, ControlWritesSwitchTheTransmitterAndRemoteAsRegisterOneReportsThem) {
    unit->AttachPod(1);
    EXPECT_EQ(Read(), 0x03); // transmitter off, REMOTE low
    // Both control bits work inverted: bit 0 clear means transmitter on, bit 1 clear means REMOTE
    // high. So 0xFE switches on with REMOTE low and reads back as 0x02; the upper bits written as
    // 1 do not come back.
    struct Case {
        BYTE write;
        BYTE read; // with a transmitter selected, before it has reported
        bool on, remoteHigh;
    } cases[] = {{0xFE, 0x02, true, false},
                 {0xFC, 0x00, true, true},
                 {0xFD, 0x01, false, true},
                 {0xFF, 0x03, false, false}};
    Select(4);
    for (const Case& c : cases) {
        ASSERT_EQ(Control(c.write), S_OK);
        EXPECT_EQ(Read(), c.read) << int(c.write);
        EXPECT_EQ(unit->PodAt(1)->IsOn(), c.on);
        EXPECT_EQ(unit->PodAt(1)->IsRemoteHigh(), c.remoteHigh);
    }
    // Starting from 0x03, each write in the table changes one control bit, so four writes give
    // four reports. The report counts transmitters from 1, hence Tx 5 for Select(4).
    EXPECT_EQ(reports, (std::vector<std::string>{"pod select Tx 5", "pod transmitter on", "pod remote high",
                                                 "pod transmitter off", "pod remote low"}));
}

// Bit 0x20 is the ready bit and the two bits above it carry the battery. Each case uses a
// transmitter of its own, so no state is left over from the case before.
TEST_F(Pod, ASelectedTransmitterIsReadyAfterItsDelayAndThenReportsItsBattery) {
    SimulatedPod* pod = unit->AttachPod(1);
    struct Case {
        SimulatedPod::Battery battery;
        BYTE bits;
    } cases[] = {{SimulatedPod::Battery::Good, 0x80},
                 {SimulatedPod::Battery::Low, 0xC0},
                 {SimulatedPod::Battery::Critical, 0x40},
                 {SimulatedPod::Battery::Unknown, 0x00}};
    int tx = 0;
    for (const Case& c : cases) {
        pod->At(tx).battery = c.battery;
        pod->At(tx).readyDelay = 3;
        Select(tx);
        Control(0xFC);
        now += 2 * Second;
        // One second short of the delay neither the ready bit nor the battery shows. At exactly
        // three seconds both do: a low battery reads 0x20 | 0xC0 = 0xE0, and 0xC1 once switched
        // off.
        EXPECT_EQ(Read(), 0x00) << tx;
        now += Second;
        EXPECT_EQ(Read(), 0x20 | c.bits) << tx;
        // Switched off, it is no longer ready but still reports its battery.
        Control(0xFD);
        EXPECT_EQ(Read(), 0x01 | c.bits) << tx;
        ++tx;
    }
    // Under REMOTE low a transmitter never gets ready, and one that never answers stays unready.
    Select(7);
    Control(0xFE);
    now += 60 * Second;
    // Only the ready bit is tested here; the control bits are not zero, as REMOTE is low.
    EXPECT_EQ(Read() & 0x20, 0);
    pod->At(8).neverReady = true;
    Select(8);
    Control(0xFC);
    now += 3600 * Second;
    EXPECT_EQ(Read(), 0x00);
}

TEST_F(Pod, FailingReadsAndWritesFailAndTouchNothing) {
    SimulatedPod* pod = unit->AttachPod(1);
    pod->GetFaults().writes = true;
    EXPECT_TRUE(FAILED(Control(0xFC)));
    EXPECT_TRUE(FAILED(Select(2)));
    EXPECT_EQ(pod->Selected(), -1);
    EXPECT_FALSE(pod->IsOn());
    // Clearing all faults before setting the read fault shows that the two are independent: the
    // write at the end of the test succeeds while reads fail.
    pod->GetFaults() = {};
    pod->GetFaults().reads = true;
    // A marker value: the failed read must leave the caller's buffer as it was.
    BYTE status = 0x55;
    EXPECT_TRUE(FAILED(unit->ReadRegisters(1, 0, 1, 1, &status)));
    EXPECT_EQ(status, 0x55);
    EXPECT_EQ(Control(0xFC), S_OK);
}

TEST_F(Pod, TheStimulatorAnswersOnlyOnceAttached) {
    ZEL::ComRef<IHostStimulatorControl> control;
    EXPECT_EQ(unit->QueryInterface(KYR::IidOf<IHostStimulatorControl>(), reinterpret_cast<void**>(control.Out())),
              E_NOINTERFACE);
    SimulatedStimulator& stimulator = unit->AttachStimulator();
    ASSERT_EQ(unit->QueryInterface(KYR::IidOf<IHostStimulatorControl>(), reinterpret_cast<void**>(control.Out())),
              S_OK);
    ZEL::ComRef<IHostStimulatorStatus> status;
    ASSERT_EQ(unit->QueryInterface(KYR::IidOf<IHostStimulatorStatus>(), reinterpret_cast<void**>(status.Out())),
              S_OK);

    EXPECT_EQ(control->SetLowerVolts(0.5), S_OK);
    EXPECT_EQ(control->SetUpperVolts(3.3), S_OK);
    // The refused value changes nothing: the upper level still reads 3.3 below and no third report
    // appears.
    EXPECT_EQ(control->SetUpperVolts(NAN), E_INVALIDARG);
    double lower = 0, upper = 0;
    control->GetLowerVolts(&lower);
    control->GetUpperVolts(&upper);
    EXPECT_EQ(lower, 0.5);
    EXPECT_EQ(upper, 3.3);
    EXPECT_EQ(reports, (std::vector<std::string>{"stim lower 0.5 V", "stim upper 3.3 V"}));

    // Both variables start at values other than those expected, so a getter that writes nothing is
    // caught.
    LONG state = 0;
    SHORT hold = 1;
    status->GetState(&state);
    status->GetHoldFlag(&hold);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(hold, 0);
    stimulator.state = 1;
    stimulator.hold = true;
    status->GetState(&state);
    status->GetHoldFlag(&hold);
    EXPECT_EQ(state, 1);
    // Any nonzero value counts as set, so the test does not depend on how the flag spells true.
    EXPECT_NE(hold, 0);
}

} // namespace
