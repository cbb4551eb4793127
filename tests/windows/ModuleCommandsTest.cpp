// The module's host commands as the host's own command service receives them: the global object's Init
// registers the settings and panel commands and a third without text, tells the host once, and a second
// Init replaces them.
#include "framework/interfaces/KyrEvents.h"
#include "host/vexil/CommandService.h"
#include "host/vexil/MainWindow.h"
#include "schedule/ClassIds.h"
#include "tests/framework/TestObserver.h"
#include "tests/windows/PanelHost.h"

namespace {

using namespace VexilHorolan;

class ModuleCommands : public PanelHost {
protected:
    ModuleCommands() {
        // The framework client keeps the first command service it meets: one for the whole program.
        static CommandService* installed =
            CommandService::Install(GetModuleHandleW(L"Kyr.dll"), ::MainWindow::Create(GetModuleHandleW(nullptr)));
        service = installed;
        service->AddObserver(&observer, KYR::CommandsChangedEvent, 0);
    }
    ~ModuleCommands() override { service->RemoveObserver(&observer); }

    // The host's command of that id.
    HostCommand* HostCommandOf(ULONG id) const {
        IKYRCommand* command = nullptr;
        if (FAILED(service->GetCommand(id, &command)) || !command)
            return nullptr;
        command->Release();
        return static_cast<HostCommand*>(command);
    }

    CommandService* service = nullptr;
    TestObserver observer;
};

TEST_F(ModuleCommands, InitRegistersThreeCommandsInOrderAndTellsTheHostOnce) {
    observer.events.clear();
    ASSERT_EQ(global->Init(static_cast<IKYRApplication*>(&App())), S_OK);
    EXPECT_EQ(observer.Keys(), std::vector<ULONG>{KYR::CommandsChangedEvent});

    const struct {
        const wchar_t* menuPath;
        const wchar_t* title;
        ULONG flags;
    } expected[] = {
        {L"Setup|0^OUTPUTEXTS_0", L"Horolan...", 0x12},
        {L"Setup|1^OUTPUTEXTS_0", L"Horolan Panel", 0x12},
        {L"", L"", 0x10},
    };
    const ULONG first = KYRCommandId<&VexilHoroGlobalGUID, 0>::Get();
    ASSERT_NE(first >> 16, 0u);
    ASSERT_EQ(global->Commands().GetCount(), 3u);
    for (ULONG n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        ULONG id = 0;
        global->Commands().GetAt(n)->GetId(&id);
        EXPECT_EQ(id, first + n);
        const HostCommand* command = HostCommandOf(id);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->Text().menuPath, expected[n].menuPath) << "exactly, with nothing after the anchor";
        EXPECT_EQ(command->Text().title, expected[n].title);
        ULONG flags = 0;
        const_cast<HostCommand*>(command)->GetFlags(&flags);
        EXPECT_EQ(flags, expected[n].flags);
    }
}

TEST_F(ModuleCommands, ASecondInitReplacesTheCommandsInTheHost) {
    global->Init(static_cast<IKYRApplication*>(&App()));
    observer.events.clear();
    ASSERT_EQ(global->Init(static_cast<IKYRApplication*>(&App())), S_OK);
    EXPECT_EQ(observer.events.size(), 1u);
    ASSERT_EQ(global->Commands().GetCount(), 3u);
    // The host finds only the new commands: the earlier ones left its list.
    const ULONG first = KYRCommandId<&VexilHoroGlobalGUID, 0>::Get();
    for (ULONG n = 0; n < 3; ++n)
        EXPECT_EQ(HostCommandOf(first + n), static_cast<HostCommand*>(global->Commands().GetAt(n))) << n;
}

} // namespace
