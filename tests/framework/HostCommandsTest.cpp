// The stand-in host's command service: commands an extension creates through the framework client show
// in the main window's menu bar, their state is asked before the menu opens, and choosing an entry (the
// script's menu step, as a user would) runs the handler.
#include "framework/EventMap.h"
#include "framework/FrameworkAccess.h"
#include "framework/HostCommands.h"
#include "framework/MessageHandler.h"
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/vexil/CommandService.h"
#include "host/vexil/MainWindow.h"
#include "host/vexil/MenuStep.h"
#include "host/vexil/MenuTexts.h"
#include "host/vexil/Script.h"
#include "host/vexil/clock/HostClock.h"
#include "tests/framework/TestObserver.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class Extension : public MessageHandler {
public:
    int settingsRuns = 0, panelRuns = 0;
    // QueryPanel reads this at the time it is asked, so a test can change it between two scripts
    // without telling the service.
    bool panelEnabled = true;
    void OnSettings() { ++settingsRuns; }
    void OnPanel() { ++panelRuns; }
    // The panel's key has both a state entry and a command entry in the map; the settings key has
    // no state entry, so its test disables it through the command's flags instead.
    void QueryPanel(IKYRCommandState*& state) { KYRSetCommandEnabled(state, panelEnabled); }
    KYR_DECLARE_EVENT_MAP(Extension);
};

KYR_BEGIN_EVENT_MAP(Extension)
KYR_COMMAND(KYR_KEY(0x00990000), OnSettings)
KYR_COMMAND_STATE(KYR_KEY(0x00990001), QueryPanel)
KYR_COMMAND(KYR_KEY(0x00990001), OnPanel)
KYR_END_EVENT_MAP()

// The host's main window and command service in this process, with the framework loaded in it; the
// framework client keeps the service for the whole process.
struct Host {
    HWND window;
    CommandService* service;
};

// The static is set up by the first caller and then shared, so the window handle stays the same
// for all tests of the process.
const Host& TheHost() {
    static Host host = [] {
        // Called for its effect, as the result is dropped: GetModuleHandleW finds a module that is
        // already loaded but does not load one, so the framework has to be in the process before
        // Kyr.dll is looked up below.
        KYRGetClassRegistry();
        HWND window = MainWindow::Create(GetModuleHandleW(nullptr));
        return Host{window, CommandService::Install(GetModuleHandleW(L"Kyr.dll"), window)};
    }();
    return host;
}

struct HostFixture : ::testing::Test {
    HWND window = TheHost().window;
    // A new handler comes with each fixture, so its counters start at 0 in each test.
    Extension* extension = new Extension;
    IKYRCommand* settings = nullptr;
    IKYRCommand* panel = nullptr;
    IKYRCommand* hidden = nullptr;

    void SetUp() override {
        // The test's own reference keeps the counters readable after the commands are gone;
        // TearDown gives it back last.
        extension->AddRef();
        IUnknown* handler = static_cast<IKYRCommandHandler*>(extension);
        KYRCreateCommand(settings, 0x00990000, L"Setup|0^OUTPUTEXTS_0", L"Horolan...", handler, 0x12, L"",
                         L"", L"", L"", 0, 0);
        KYRCreateCommand(panel, 0x00990001, L"Setup|1^OUTPUTEXTS_0", L"Horolan Panel", handler, 0x12, L"",
                         L"", L"", L"", 0, 0);
        KYRCreateCommand(hidden, 0x00990002, L"", L"", handler, 0x10, L"", L"", L"", L"", 0, 0);
    }
    // Remove takes the command off the shared service, and Release gives back the reference from
    // its creation. The test that removes the panel itself makes this a second Remove on the same
    // command.
    void TearDown() override {
        for (IKYRCommand* command : {settings, panel, hidden}) {
            if (command) {
                command->Remove();
                command->Release();
            }
        }
        extension->Release();
    }

    // Runs a script of menu steps; the exit code of the script.
    int RunScript(const std::string& steps) {
        TempFolder folder;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load reads it.
        std::ofstream((folder / L"steps.vxs").c_str()) << steps;
        MessageBoxAnswerer answerer;
        Script script(answerer, HostClock::Instance());
        AddMenuStep(script, window);
        // -1 marks a script that did not load, apart from the 0 and 1 that the tests expect from
        // Run.
        return script.Load(folder / L"steps.vxs") ? script.Run() : -1;
    }

    // Gives the entries in menu order, or an empty list when the menu bar has no Setup popup.
    std::vector<std::wstring> SetupEntries() const {
        std::vector<std::wstring> entries;
        HMENU setup = MenuTexts::FindPopup(GetMenu(window), L"Setup");
        for (int i = 0; setup && i < GetMenuItemCount(setup); ++i)
            entries.push_back(MenuTexts::PlainText(setup, static_cast<UINT>(i)));
        return entries;
    }
};

TEST_F(HostFixture, CommandsWithAMenuPathAppearUnderTheirMenu) {
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(SetupEntries(), (std::vector<std::wstring>{L"Horolan...", L"Horolan Panel"}));
    IKYRCommand* found = nullptr;
    // The command that is missing from the Setup entries is still found by its id. GetCommand
    // hands out a reference, which is released below.
    EXPECT_EQ(KYRGetCommandService()->GetCommand(0x00990002, &found), S_OK);
    EXPECT_EQ(found, hidden);
    found->Release();
    // The variable still holds the pointer of the last lookup, so the null checked next must have
    // been written by the failing call.
    EXPECT_EQ(KYRGetCommandService()->GetCommand(0x00990003, &found), E_INVALIDARG);
    EXPECT_EQ(found, nullptr);
}

TEST_F(HostFixture, ChoosingAnEntryRunsItsHandler) {
    EXPECT_EQ(
        RunScript("menu \"Setup|Horolan...\"\nmenu \"Setup|Horolan Panel\"\nmenu \"Setup|Horolan...\"\n"), 0);
    EXPECT_EQ(extension->settingsRuns, 2);
    EXPECT_EQ(extension->panelRuns, 1);
}

TEST_F(HostFixture, DisabledEntriesCannotBeChosen) {
    extension->panelEnabled = false;
    EXPECT_EQ(RunScript("menu \"Setup|Horolan Panel\"\n"), 1);
    EXPECT_EQ(extension->panelRuns, 0);
    extension->panelEnabled = true;

    // The first argument names the flags to set and the second those to clear; after the opposite
    // call below, the flags are back at the 0x12 of the creation.
    settings->ChangeFlags(KYR::CommandDisabled, 0);
    EXPECT_EQ(RunScript("menu \"Setup|Horolan...\"\n"), 1);
    settings->ChangeFlags(0, KYR::CommandDisabled);
    ULONG flags = 0;
    settings->GetFlags(&flags);
    EXPECT_EQ(flags, 0x12u);
    EXPECT_EQ(RunScript("menu \"Setup|Horolan...\"\n"), 0);
    // Two scripts chose this entry, but the refused one did not reach the handler, which leaves a
    // count of 1.
    EXPECT_EQ(extension->settingsRuns, 1);
}

TEST_F(HostFixture, RemovedCommandsLeaveTheMenu) {
    panel->Remove();
    EXPECT_EQ(SetupEntries(), std::vector<std::wstring>{L"Horolan..."});
    EXPECT_EQ(RunScript("menu \"Setup|Horolan Panel\"\n"), 1);
    IKYRCommand* found = nullptr;
    KYRGetCommandService()->GetCommand(0x00990001, &found);
    EXPECT_EQ(found, nullptr);
    // One step that fails is enough for exit code 1, even though the second step names an entry
    // that exists.
    EXPECT_EQ(RunScript("menu \"Nowhere|Horolan...\"\nmenu \"Setup|Horolan...\"\n"), 1);
    EXPECT_EQ(RunScript("menu Setup\n"), 1);
}

TEST_F(HostFixture, TheServiceTellsItsObserversOfChangedCommands) {
    IKYRObservable* events = nullptr;
    KYRGetCommandService()->QueryInterface(KYR::IidOf<IKYRObservable>(), reinterpret_cast<void**>(&events));
    ASSERT_NE(events, nullptr);
    // The observer lives on the stack, so it has to be off the service before the test returns, or
    // a later signal would call a dead object.
    TestObserver observer;
    events->AddObserver(&observer, KYR::CommandsChangedEvent, 0);
    KYRSignalCommandService();
    ASSERT_EQ(observer.Keys(), std::vector<ULONG>{KYR::CommandsChangedEvent});
    EXPECT_EQ(*static_cast<const BYTE*>(observer.events[0].data), 0);
    // The event service takes an observer that goes away off the command service too.
    KYRGetEventService()->RemoveObserver(&observer);
    KYRSignalCommandService();
    // The count stays at 1 after the second signal, which shows that the removal took effect.
    EXPECT_EQ(observer.events.size(), 1u);
    events->Release();
}

} // namespace
