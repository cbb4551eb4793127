// The global object's host events through its event map: which file-open events it claims, which
// document and path events change the schedule, sampling failures, Monitor mode while stopped, and the
// command without an entry.
#include "framework/interfaces/HostEvents.h"
#include "framework/interfaces/KyrFamilies.h"
#include "host/boxes/MessageBoxAnswerer.h"
#include "schedule/ClassIds.h"
#include "schedule/TickRunner.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/FakeHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VexilHorolan;

class GlobalEvents : public testing::Test {
protected:
    template <class Record> void Raise(ULONG key, const Record& record) {
        global->Notify(nullptr, key, 0, &record);
    }

    std::unique_ptr<VexilHoroGlobal> global = std::make_unique<VexilHoroGlobal>();
};

TEST_F(GlobalEvents, FileOpenClaimsPathsEndingInTheScheduleExtensionWhateverTheirCase) {
    const struct {
        const wchar_t* path;
        HRESULT result;
    } cases[] = {
        {L"C:\\plans\\week.zelhoro", S_OK},
        // Claimed though it cannot be read: the host must not open it as a data file.
        {L"C:\\plans\\WEEK.ZelHoro", S_OK},
        {L"a.zelhoro", S_OK},
        {L".zelhoro", E_FAIL},
        {L"C:\\plans\\week.zelhoro.bak", E_FAIL},
        {L"C:\\plans\\week.zelvxl", E_FAIL},
        {L"", E_FAIL},
        {nullptr, E_FAIL},
    };
    std::vector<std::wstring> boxes;
    MessageBoxAnswerer answerer([&](const MessageBoxAnswerer::Box& box) { boxes.push_back(box.text); });
    for (const auto& c : cases) {
        HRESULT result = 12345;
        Raise(HostEvent::FileOpen, KYRThreeWordsEvent{reinterpret_cast<KYREventWord>(c.path), 1,
                                                      reinterpret_cast<KYREventWord>(&result)});
        EXPECT_EQ(result, c.result) << (c.path ? c.path : L"(null)");
    }
    // Each claimed file was refused as unreadable: this host has no documents.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], L"The Horolan settings file could not be read.\nThe schedule cannot be loaded.");
    // Without a place for the answer nothing is claimed and nothing breaks.
    Raise(HostEvent::FileOpen, KYRThreeWordsEvent{reinterpret_cast<KYREventWord>(L"x.zelhoro"), 0, 0});
}

TEST_F(GlobalEvents, SamplingFailuresCountOnlyWhileAScheduleRuns) {
    KYRRecord36 record{};
    record.values[4] = 0x800B0004;
    Raise(HostEvent::SamplingStatus, record);
    EXPECT_FALSE(global->Runner().samplingFailed);
    global->SetRunning(true);
    record.values[4] = 0x800B0001;
    Raise(HostEvent::SamplingStatus, record);
    EXPECT_FALSE(global->Runner().samplingFailed);
    record.values[4] = 0x800B0007;
    Raise(HostEvent::SamplingStatus, record);
    EXPECT_TRUE(global->Runner().samplingFailed);
    global->SetRunning(false);
}

TEST_F(GlobalEvents, RecordModeSetsMonitorModeAndStopsNothingWhileStopped) {
    Raise(MsgIdClass<&KYRHostEventsGUID, HostEvent::RecordMode>::Get(), KYRBoolEvent{0});
    EXPECT_TRUE(global->MonitorMode());
    EXPECT_FALSE(global->IsRunning());
    Raise(MsgIdClass<&KYRHostEventsGUID, HostEvent::RecordMode>::Get(), KYRBoolEvent{1});
    EXPECT_FALSE(global->MonitorMode());
}

TEST_F(GlobalEvents, DocumentAndPathEventsForOtherObjectsChangeNoSlot) {
    FakeDocument document;
    IHostDocumentView* view = &document;
    const auto value = reinterpret_cast<KYREventWord>(view);
    global->DocSlots()[5].path = ZEL::String(L"C:\\data\\five.zelvxl");
    // Two values that differ are no document of the manager's; a path event for a document in no slot
    // changes no record.
    Raise(HostEvent::DocumentOpened, KYRTwoWordsEvent{value, value + 1});
    Raise(HostEvent::PathChanged, KYRTwoWordsEvent{value, value});
    for (const HwTypeSettings& record : global->Records())
        EXPECT_TRUE(record.settings.slots[5].path.IsEmpty());
    for (const DocSlot& slot : global->DocSlots())
        EXPECT_EQ(slot.view, nullptr);

    // A path event for slot 5's document that reads no path copies the slot's path into every record.
    global->DocSlots()[5].view = view;
    Raise(HostEvent::PathChanged, KYRTwoWordsEvent{0, value});
    for (const HwTypeSettings& record : global->Records())
        EXPECT_STREQ(record.settings.slots[5].path.c_str(), L"C:\\data\\five.zelvxl");
    global->DocSlots()[5].view = nullptr;
    EXPECT_EQ(document.refs, 0);
}

TEST_F(GlobalEvents, TheCommandWithoutAMenuEntryHasNoHandler) {
    const ULONG hidden = KYRCommandId<&VexilHoroGlobalGUID, 2>::Get();
    EXPECT_EQ(global->Execute(hidden), 1);
    EXPECT_EQ(global->QueryState(hidden, nullptr), 1);
}

} // namespace
