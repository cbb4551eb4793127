// A running schedule in the test's own process over the stand-in host's documents, with the module's own
// extension documents: the global object pushes its state into them, and each writes the started and
// stopped comments of its recordings into its own data. The host's recording-stopped event reaches the
// global object as its event map would pass it on; the runner ticks each second while the panel's timer
// runs.
#include "schedule/TickRunner.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/DocumentHost.h"
#include "tests/schedule/FakeWindows.h"

#include <gtest/gtest.h>

namespace {

using namespace VexilHorolan;

class ScheduleComments : public DocumentHost, private DocumentEvents {
protected:
    ScheduleComments() {
        services->Events().Add(*this);
        windows.logPanels = false;
        global->Init(static_cast<IKYRApplication*>(&application));
    }
    ~ScheduleComments() override {
        global->Term();
        services->Events().Remove(*this);
    }

    DataDocument* OpenDocument() {
        DataDocument* data = NewDocument();
        EXPECT_EQ(global->OnDocumentOpened(0, data->Unknown()), S_OK);
        return data;
    }
    void RunSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock.Run(1.0);
            FakePanel* panel = static_cast<FakePanel*>(global->GetPanel());
            if (global->IsRunning() && panel && panel->timerRunning)
                global->Runner().Tick();
        }
    }
    std::vector<std::string> CommentTexts(DataDocument* data) {
        std::vector<std::string> texts;
        for (const DataComment& comment : data->Content().comments)
            texts.push_back(std::to_string(comment.record) + " " + Utf8(comment.text).substr(0, 25));
        return texts;
    }

    FakeWindows windows;
    std::unique_ptr<VexilHoroGlobal> global = std::make_unique<VexilHoroGlobal>();

private:
    void RecordingStopped(DataDocument&, LONG) override { global->OnRecordingStopped(0); }
};

TEST_F(ScheduleComments, EachDocumentOfARunningScheduleCommentsItsOwnRecordings) {
    DataDocument* first = OpenDocument();
    DataDocument* second = OpenDocument();
    ScheduleSettings& record = global->CurrentRecord();
    record.recordSeconds = 5;
    record.everySeconds = 20;
    record.idleGapSeconds = 10;
    record.cycleSeconds = 5;
    record.addComments = true;
    record.slots[0].used = record.slots[1].used = true;
    global->DocSlots() = record.slots;
    global->SetAddComments(true);
    global->UpdateDocumentList(true);
    global->SetWindowStart(ZEL::Time::Now());
    global->Start(0);
    ASSERT_TRUE(global->IsRunning());
    EXPECT_TRUE(ExtensionOf(first)->running);
    EXPECT_TRUE(ExtensionOf(second)->addComments);

    // Data1 records from 2 s to 7 s, Data2 from 9 s to 14 s.
    RunSeconds(18);
    const std::vector<std::string> both = {"0 Horolan recording started", "0 Horolan recording stopped"};
    EXPECT_EQ(CommentTexts(first), both);
    EXPECT_EQ(CommentTexts(second), both);
    global->Stop(0);
    EXPECT_FALSE(ExtensionOf(first)->running);
    RunSeconds(30);
    EXPECT_EQ(CommentTexts(first), both);
    EXPECT_EQ(CommentTexts(second), both);
}

} // namespace
