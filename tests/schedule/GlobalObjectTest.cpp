// The global schedule object: construction, its class-object and singleton roles, Init and Term with the
// host, the replacement of the proxy and an exit that touches no host object.
#include "framework/interfaces/KyrSingleton.h"
#include "schedule/ClassIds.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/IHoroEngine.h"
#include "schedule/IHoroGlobalSettings.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/FakeHost.h"
#include "tests/schedule/FakeWindows.h"
#include "owl/Window.h"
#include "utility/StringOutArg.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace VexilHorolan;

// Test objects are never registered: their class-object nodes may outlive them.
class GlobalTest : public testing::Test {
protected:
    GlobalTest() {
        application.manager = &manager;
        application.store = &store;
        manager.documents = {&first, &second};
    }

    // Declared first and so destroyed last, after the fakes. A test that ends without Term, such
    // as the one that repeats Init, relies on the destructor leaving the host objects alone, since
    // they are gone by then.
    std::unique_ptr<VexilHoroGlobal> global = std::make_unique<VexilHoroGlobal>();
    FakeApplication application;
    FakeDocumentManager manager;
    FakeSettingsStore store;
    FakeDocument first, second;
};

TEST_F(GlobalTest, StartsStoppedWithThreeDefaultRecordsAndNoHardware) {
    ASSERT_EQ(global->Records().size(), 3u);
    for (const HwTypeSettings& record : global->Records())
        EXPECT_TRUE(record == HwTypeSettings());
    EXPECT_EQ(global->HwKind(), 0);
    EXPECT_EQ(global->CurrentTx(), -1);
    EXPECT_EQ(global->DocSlots().size(), 8u);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_TRUE(global->ShowsPanel() && global->ShowedPanelBefore());
    EXPECT_EQ(std::wstring(global->CloneSuffix().c_str()), L"cloned");
    EXPECT_FALSE(global->WindowStart().HasOffset());
    EXPECT_EQ(global->WindowEnd().LocalValue(), 0.0);
    ZEL::String name;
    // A proxy exists from construction on, so callers need no null check; before hardware is
    // chosen its name is None.
    global->Proxy().GetName(0, ZEL::StringOut(name));
    EXPECT_EQ(std::wstring(name.c_str()), L"None");
}

TEST_F(GlobalTest, AnswersAsTheClassObjectVexilHorolan) {
    IKYRClassObject* object = global.get();
    BSTR name = nullptr;
    EXPECT_EQ(object->GetName(&name), S_OK);
    EXPECT_EQ(std::wstring(name), L"Vexil Horolan");
    SysFreeString(name);
    GUID clsid{};
    object->GetClassID(&clsid);
    EXPECT_EQ(clsid, VexilHoroGlobalCLSID);
    EXPECT_NE(clsid, VexilHoroGlobalGUID);
    const GUID copy = VexilHoroGlobalCLSID;
    EXPECT_EQ(object->IsClassID(&copy), S_OK);
    EXPECT_EQ(object->IsClassID(&VexilHoroGlobalGUID), S_FALSE);
    EXPECT_EQ(object->IsClassID(nullptr), S_FALSE);
    // The class id fills the high word alone and leaves the low word at zero: 0x00010000 would
    // pass both checks below, 0x00010001 would fail the second.
    ULONG id = 0;
    object->GetMessageClassId(&id);
    EXPECT_EQ(id, ULONG(MsgIdClass<&VexilHoroGlobalGUID, 0>::Get()));
    EXPECT_NE(id >> 16, 0u);
    EXPECT_EQ(id & 0xFFFF, 0u);
}

TEST_F(GlobalTest, QueryAnswersFiveInterfacesAndCountingNeverDeletes) {
    IKYRClassObject* object = global.get();
    // The object has several interface bases, each at its own address, so every answer is compared
    // with the pointer cast to that base. IID_IUnknown has to give the IKYRClassObject base, the
    // same pointer on each query, because COM tells objects apart by it.
    const struct {
        GUID iid;
        void* expected;
    } answered[] = {
        {IID_IUnknown, static_cast<IKYRClassObject*>(global.get())},
        {KYR::IidOf<IKYRClassObject>(), static_cast<IKYRClassObject*>(global.get())},
        {KYR::IidOf<IGlobalSingleton>(), static_cast<IGlobalSingleton*>(global.get())},
        {KYR::IidOf<IObserver>(), static_cast<IObserver*>(global.get())},
        {KYR::IidOf<IMessageHandler>(), static_cast<IMessageHandler*>(global.get())},
        {KYR::IidOf<IKYRCommandHandler>(), static_cast<IKYRCommandHandler*>(global.get())},
    };
    for (const auto& a : answered) {
        void* found = nullptr;
        EXPECT_EQ(object->QueryInterface(a.iid, &found), S_OK);
        EXPECT_EQ(found, a.expected);
    }
    for (const GUID& iid :
         {KYR::IidOf<ISimpleMessageHandler>(), KYR::IidOf<IKYRApplication>(), KYR::IidOf<IHoroHwType>()}) {
        // Starts as a non-null pointer so that the check below proves a refused query clears the
        // output.
        void* found = &object;
        EXPECT_EQ(object->QueryInterface(iid, &found), E_NOINTERFACE);
        EXPECT_EQ(found, nullptr);
    }
    // The count stays at 1 whatever is called, because the unique_ptr owns the object. A real
    // count starting at 1 would reach 0 on the second Release and delete the object under its
    // owner.
    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(object->Release(), 1u);
}

TEST_F(GlobalTest, InitWithoutAnApplicationKeepsNothingAndLoadsNothing) {
    store.values[L"zel\\Horolan\\recordunits"] = L"600";
    // An object that offers no application interface is accepted with S_OK, so the result of Init
    // cannot tell whether a host was found. The stored 600 must not arrive: the record keeps its
    // default of 300 seconds.
    BareUnknown host;
    EXPECT_EQ(global->Init(&host), S_OK);
    EXPECT_EQ(global->Application(), nullptr);
    EXPECT_EQ(global->DocumentManager(), nullptr);
    EXPECT_EQ(global->Init(nullptr), S_OK);
    EXPECT_EQ(global->Records()[0].settings.recordSeconds, 300.0);
    EXPECT_EQ(global->Term(), S_OK);
    EXPECT_TRUE(store.written.empty());
}

TEST_F(GlobalTest, InitKeepsTheHostObjectsAndARepeatedInitReplacesThem) {
    store.values[L"zel\\Horolan\\recordunits"] = L"600";
    EXPECT_EQ(global->Init(&application), S_OK);
    EXPECT_EQ(global->Application(), &application);
    EXPECT_EQ(global->DocumentManager(), &manager);
    EXPECT_EQ(application.refs, 1);
    EXPECT_EQ(manager.refs, 1);
    // Looks at the last of the three records, so loading has to fill more than the first one.
    EXPECT_EQ(global->Records()[2].settings.recordSeconds, 600.0);
    // The settings store is given back as soon as loading is done, while application and manager
    // each stay held by one reference.
    EXPECT_EQ(store.refs, 0);

    // A second Init must release the references of the first, or the counts would rise to 2.
    EXPECT_EQ(global->Init(&application), S_OK);
    EXPECT_EQ(application.refs, 1);
    EXPECT_EQ(manager.refs, 1);
}

TEST_F(GlobalTest, TermSavesStopsObservingAndGivesEverythingBack) {
    global->Init(&application);
    first.AttachObserver(global.get());
    second.AttachObserver(global.get());
    FakeCommand commands[3];
    for (FakeCommand& command : commands) {
        // InsertAt adds no reference of its own, so this one passes to the list, and Term has to
        // release it: the count goes from 1 to 0.
        command.AddRef();
        global->Commands().InsertAt(global->Commands().GetCount(), static_cast<IKYRCommand*>(&command));
    }

    EXPECT_EQ(global->Term(), S_OK);
    EXPECT_EQ(store.written.size(), 9u);
    EXPECT_EQ(manager.removedObservers, std::vector<IObserver*>{global.get()});
    EXPECT_TRUE(first.observers.empty());
    EXPECT_TRUE(second.observers.empty());
    EXPECT_EQ(first.refs, 0);
    EXPECT_EQ(global->Application(), nullptr);
    EXPECT_EQ(global->DocumentManager(), nullptr);
    EXPECT_EQ(application.refs, 0);
    EXPECT_EQ(manager.refs, 0);
    for (const FakeCommand& command : commands) {
        EXPECT_EQ(command.removals, 1);
        EXPECT_EQ(command.refs, 0);
    }
    EXPECT_EQ(global->Commands().GetCount(), 0u);
}

TEST_F(GlobalTest, TermClosesTheOpenPanel) {
    FakeWindows windows;
    global->Init(&application);
    ASSERT_EQ(global->Proxy().CreatePanel(0, nullptr), S_OK);
    windows.log.clear();
    global->Term();
    EXPECT_EQ(windows.log, (CallLog{"standard panel 1: Destroy 2", "standard panel 1: deleted"}));
    EXPECT_EQ(global->GetPanel(), nullptr);
}

TEST_F(GlobalTest, DestroyedWithoutTermTouchesNoHostObject) {
    global->Init(&application);
    FakeCommand command;
    command.AddRef();
    global->Commands().InsertAt(0, static_cast<IKYRCommand*>(&command));
    const LONG applicationRefs = application.refs;
    const LONG managerRefs = manager.refs;
    global.reset();
    EXPECT_EQ(application.refs, applicationRefs);
    EXPECT_EQ(manager.refs, managerRefs);
    EXPECT_EQ(command.refs, 1);
    EXPECT_EQ(command.removals, 0);
    EXPECT_TRUE(store.written.empty());
}

TEST_F(GlobalTest, ReplacingTheProxyDeletesTheOldOneWithItsPanel) {
    FakeWindows windows;
    HwTypeProxyBase* before = &global->Proxy();
    ASSERT_EQ(before->CreatePanel(0, nullptr), S_OK);
    // The kind and the proxy are set separately: SetHwTypeNone installs a new proxy but leaves the
    // kind at 2. Code that changes the hardware has to do both.
    global->SetHwKind(2);
    global->SetHwTypeNone(global->Records());
    // The old pointer is compared but no longer followed. The addresses are sure to differ only if
    // the new proxy is created before the old one is deleted; otherwise the allocator could return
    // the same block.
    EXPECT_NE(&global->Proxy(), before);
    EXPECT_EQ(global->HwKind(), 2);
    EXPECT_EQ(windows.log.back(), "standard panel 1: deleted");
    EXPECT_EQ(global->GetPanel(), nullptr);
}

TEST_F(GlobalTest, MainWindowObjectWrapsTheHostsMainWindow) {
    EXPECT_EQ(global->GetMainWindowObject(), nullptr);
    HWND window = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    application.mainWindow = window;
    global->Init(&application);
    OWL::TWindow* object = global->GetMainWindowObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetHandle(), window);
    EXPECT_EQ(global->GetMainWindowObject(), object);
    // The host is asked again on the next call, so once it has no main window the wrapper found
    // earlier is not returned.
    application.mainWindow = nullptr;
    EXPECT_EQ(global->GetMainWindowObject(), nullptr);
    global->Term();
    DestroyWindow(window);
}

} // namespace
