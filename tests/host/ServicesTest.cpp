// The application services in the test's own process: help, busy, options and modal brackets, the
// registry-backed settings store, the progress window, and the services the framework hands out.
#include "framework/interfaces/KyrClassObject.h"
#include "framework/interfaces/KyrFamilies.h"
#include "framework/interfaces/KyrFramework.h"
#include "framework/interfaces/KyrServices.h"
#include "framework/interfaces/ZELString.h"
#include "host/boxes/Utf8.h"
#include "host/kyr/KyrHost.h"
#include "host/vexil/Application.h"
#include "host/vexil/HostServices.h"
#include "host/vexil/Singletons.h"
#include "utility/ComRef.h"
#include "host/vexil/progress/ProgressWindow.h"
#include "host/vexil/settings/RegistrySettings.h"
#include "tests/support/ChildProcess.h"
#include "utility/String.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A settings profile of the test's own, removed with everything in it at the end.
struct TestProfile {
    // The process id keeps two test processes running at once from sharing a registry key. The
    // same name can be passed to a child process, which then works on this profile.
    std::wstring name = L"services-test-" + std::to_wstring(GetCurrentProcessId());
    // Deletes the whole tree below the profile's key. As a destructor it also runs when a failed
    // ASSERT leaves the test early. Tests declare the profile first, so whatever uses the key is
    // destroyed before the key goes.
    ~TestProfile() { RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + name).c_str()); }
};

TEST(Application, HelpIsPrintedAndBusyOptionsAndModalBracketsAnswerAsSet) {
    Application application;
    std::vector<std::string> printed;
    application.SetPrinter([&](const std::string& line) { printed.push_back(line); });
    application.ShowHelp(ZEL::String(L"Horo_Overview").Interface(), ZEL::String(L"HorolanHelp").Interface());
    EXPECT_EQ(printed, std::vector<std::string>{"help: Horo_Overview HorolanHelp"});

    // Both out values start as the opposite of the expected answer, so a getter that succeeds
    // without writing anything would fail the checks.
    VARIANT_BOOL busy = VARIANT_TRUE;
    SHORT stateBusy = 1;
    application.IsBusy(&busy);
    application.GetBusy(&stateBusy);
    EXPECT_EQ(busy, VARIANT_FALSE);
    EXPECT_EQ(stateBusy, 0);
    application.SetBusy(true);
    application.IsBusy(&busy);
    application.GetBusy(&stateBusy);
    EXPECT_EQ(busy, VARIANT_TRUE);
    // Only zero against nonzero is checked here, because the SHORT form of the flag has no fixed
    // "true" value that the test relies on.
    EXPECT_NE(stateBusy, 0);

    // Preset to false, so the VARIANT_TRUE expected below has to come from GetOption: this option
    // is on before anyone sets it.
    VARIANT_BOOL option = 0;
    application.GetOption(0, 2, &option);
    EXPECT_EQ(option, VARIANT_TRUE);
    application.SetOption(0, 2, false);
    application.GetOption(0, 2, &option);
    EXPECT_EQ(option, VARIANT_FALSE);

    // STATIC is a class the system registers itself, so the test needs no window class. The window
    // is never shown, but it starts enabled, which is all the modal checks look at.
    HWND main = CreateWindowW(L"STATIC", L"main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
    application.SetMainWindow(main);
    // Brackets nest. Two enters need two leaves: after the first leave the window is still
    // disabled, after the second it is enabled again, and a third leave finds no open bracket and
    // answers S_FALSE.
    application.EnterModal(main);
    application.EnterModal(main);
    application.LeaveModal();
    EXPECT_FALSE(IsWindowEnabled(main));
    application.LeaveModal();
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(application.LeaveModal(), S_FALSE);
    DestroyWindow(main);

    // Without a document manager or store the application hands out nothing.
    ZEL::ComRef<IKYRDocumentManager> manager;
    EXPECT_TRUE(FAILED(application.GetDocumentManager(manager.Out())));
    EXPECT_EQ(manager.Get(), nullptr);
}

TEST(Settings, ValuesAreStoredUnderTheirKeysAndEnumeratedByShortNames) {
    TestProfile profile;
    ZEL::ComRef<RegistrySettings> settings(new RegistrySettings(profile.name));
    ASSERT_EQ(
        settings->SetValue(ZEL::String(L"zel\\Horolan\\record").Interface(), ZEL::String(L"2").Interface()),
        S_OK);
    // The last part of the path is the value's name and the parts before it are the key, so this
    // is stored as "recordunits" under zel\Horolan.
    ASSERT_TRUE(settings->Set(L"zel\\Horolan\\recordunits", L"600"));
    ASSERT_TRUE(settings->Set(L"zel\\Horolan\\Deeper\\x", L"ignored by the key above"));
    // A path ending in a backslash has a key but no value name, and is refused instead of being
    // stored under an empty name.
    EXPECT_EQ(settings->SetValue(ZEL::String(L"zel\\").Interface(), ZEL::String(L"1").Interface()),
              E_INVALIDARG);

    ZEL::ComRef<IKYRSettingsEnum> values;
    ASSERT_EQ(settings->EnumValues(ZEL::String(L"zel\\Horolan").Interface(), values.Out()), S_OK);
    std::vector<std::wstring> pairs;
    for (;;) {
        // Fresh strings for each pass. EndOutArg is called on both before the result is tested, so
        // the last call, which yields no pair, completes its out arguments too.
        ZEL::String name, value;
        HRESULT hr = values->Next(name.OutArg(), value.OutArg());
        name.EndOutArg();
        value.EndOutArg();
        if (hr != S_OK)
            break;
        pairs.push_back(std::wstring(name.c_str()) + L"=" + value.c_str());
    }
    // The registry promises no order for enumerated values, so the pairs are sorted before they
    // are compared.
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<std::wstring>{L"record=2", L"recordunits=600"}));

    ZEL::ComRef<IKYRSettingsEnum> none;
    // A key that does not exist gives S_FALSE, which still counts as success under SUCCEEDED. A
    // caller must therefore compare with S_OK or test the pointer before using the enumerator.
    EXPECT_EQ(settings->EnumValues(ZEL::String(L"zel\\Nothing").Interface(), none.Out()), S_FALSE);
    EXPECT_EQ(none.Get(), nullptr);

    // Booleans: "1"/"0" and "true"/"false"; anything else, or nothing, leaves the preset.
    settings->Set(L"zel\\application\\visible", L"0");
    settings->Set(L"zel\\application\\other", L"maybe");
    struct Case {
        const wchar_t* key;
        bool preset, expected;
    } cases[] = {{L"zel\\application\\visible", true, false},
                 {L"zel\\application\\other", true, true},
                 {L"zel\\application\\absent", false, false}};
    for (const Case& c : cases) {
        // GetBool takes the value in and out: it starts as the preset and is overwritten only by
        // text it understands. "visible" starts true and must turn false from the stored "0",
        // while "other" starts true and stays so despite "maybe".
        bool value = c.preset;
        settings->GetBool(ZEL::String(c.key).Interface(), &value);
        EXPECT_EQ(value, c.expected) << Utf8(c.key);
    }
}

TEST(Settings, AValueWrittenInOneRunIsReadInTheNext) {
    TestProfile profile;
    TempFolder folder;
    // Each call is one complete run of the program: it overwrites the script file, starts
    // Vexil.exe on the test's profile and returns what it printed. The file is closed before the
    // child starts, so the child reads the whole script.
    auto run = [&](const char* script) {
        FILE* file = _wfopen((folder / L"settings.vxs").c_str(), L"w");
        fputs(script, file);
        fclose(file);
        ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --profile " + profile.name +
                                     L" --script \"" + (folder / L"settings.vxs") + L"\"");
        EXPECT_EQ(child.exitCode, 0u) << child.output;
        // Drops whatever is printed before the first echoed command. If no "> " is found, substr
        // throws, and the test fails instead of comparing an empty text.
        return child.output.substr(child.output.find("> "));
    };
    // The first command reads before anything is stored and is told so; the second stores 3600 and
    // prints nothing beyond its own echo.
    EXPECT_EQ(run("setting zel\\Horolan\\every\nsetting zel\\Horolan\\every 3600\n"),
              "> setting zel\\Horolan\\every\nsetting: zel\\Horolan\\every not stored\n"
              "> setting zel\\Horolan\\every 3600\n");
    // A new process with the same profile finds the 3600, so the value was kept outside the memory
    // of the first run.
    EXPECT_EQ(run("setting zel\\Horolan\\every\n"),
              "> setting zel\\Horolan\\every\nsetting: zel\\Horolan\\every = 3600\n");
}

TEST(Progress, TheWindowShowsItsTextAndItsStopButtonEndsTheWork) {
    std::vector<std::string> printed;
    ZEL::ComRef<ProgressService> service(
        new ProgressService(nullptr, [&](const std::string& l) { printed.push_back(l); }));
    {
        // The inner block limits the window's life: releasing this reference at its end closes the
        // window and prints the "closed at 60%" line expected below.
        ZEL::ComRef<IKYRProgressWindow> window;
        ASSERT_EQ(service->CreateProgress(1, ZEL::String(L"Cloning Schedule").Interface(),
                                          ZEL::String().Interface(), 1, window.Out()),
                  S_OK);
        // The interface offers no window handle, so the test casts to the concrete class, which
        // holds as long as the service creates ProgressWindow objects.
        HWND handle = static_cast<ProgressWindow*>(window.Get())->Handle();
        ASSERT_TRUE(IsWindowVisible(handle));
        window->SetText(ZEL::String(L"25 %").Interface());
        window->SetButtonText(0, ZEL::String(L"Stop").Interface());
        wchar_t text[32] = {};
        GetDlgItemTextW(handle, ProgressWindow::TextId, text, 32);
        EXPECT_STREQ(text, L"25 %");
        GetDlgItemTextW(handle, ProgressWindow::ButtonId, text, 32);
        EXPECT_STREQ(text, L"Stop");
        EXPECT_EQ(window->SetPercent(25), S_OK);
        // From here on each report answers S_FALSE, which tells the worker to stop. The
        // percentages are still taken in: the closing line names 60, the last one reported, not
        // 25.
        service->PressStop();
        EXPECT_EQ(window->SetPercent(50), S_FALSE);
        EXPECT_EQ(window->SetPercent(60), S_FALSE);
    }
    // A press asked for while no window is open waits for the next one's report.
    service->PressStop();
    ZEL::ComRef<IKYRProgressWindow> next;
    service->CreateProgress(1, ZEL::String(L"Open All").Interface(), ZEL::String().Interface(), 1, next.Out());
    EXPECT_EQ(next->SetPercent(10), S_FALSE);
    // The list ends without a closing line for "Open All" because `next` still holds that window
    // open at this point.
    EXPECT_EQ(printed, (std::vector<std::string>{
                           "progress: Cloning Schedule open", "progress: Cloning Schedule stop pressed",
                           "progress: Cloning Schedule closed at 60%", "progress: Open All open",
                           "progress: Open All stop pressed"}));
}

TEST(FrameworkServices, TheHostStateAndProgressServicesAreHandedOutByTheirKeys) {
    // COM has to be initialised on this thread before a class object can be registered below.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    HMODULE kyr = LoadLibraryW(BinPath(L"Kyr.dll").c_str());
    ASSERT_TRUE(kyr);
    using GetClassObjectProc = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    // GetProcAddress returns a generic function pointer. Going through void* avoids the warning
    // some compilers give for a direct cast between unlike function types.
    auto getClassObject = reinterpret_cast<GetClassObjectProc>(
        reinterpret_cast<void*>(GetProcAddress(kyr, "DllGetClassObject")));
    ZEL::ComRef<IUnknown> framework;
    ASSERT_EQ(getClassObject(CLSID_KYRFrameWork, IID_IUnknown, reinterpret_cast<void**>(framework.Out())), S_OK);
    DWORD cookie = 0;
    // Makes the framework object reachable by its class id inside this process, without an entry
    // in the registry. The cookie is needed to revoke it at the end.
    ASSERT_EQ(CoRegisterClassObject(CLSID_KYRFrameWork, framework.Get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    {
        // Everything in this block is destroyed before the class object is revoked, in reverse
        // order: first the references, then the services, then the application they refer to, and
        // last the profile.
        TestProfile profile;
        Application application;
        HostServices services(application, nullptr, profile.name, kyr);

        ZEL::ComRef<IKYRClassRegistry> registry;
        ZEL::ComRef<IKYRMessageRegistry> messages;
        framework->QueryInterface(KYR::IidOf<IKYRClassRegistry>(), reinterpret_cast<void**>(registry.Out()));
        framework->QueryInterface(KYR::IidOf<IKYRMessageRegistry>(), reinterpret_cast<void**>(messages.Out()));
        USHORT stateFamily = 0, serviceFamily = 0;
        messages->GetFamily(KYRHostStateGUID, &stateFamily);
        messages->GetFamily(KYRHostServiceGUID, &serviceFamily);
        ZEL::ComRef<IKYRHostState> state;
        ZEL::ComRef<IKYRProgressService> progress;
        // A service key holds the family in its high word and the service's number in its low
        // word. With family 5, number 0 gives 0x00050000 and number 0x10 gives 0x00050010. The
        // families are asked for by GUID, not assumed. The cast to ULONG comes before the shift so
        // that a family of 0x8000 or more does not overflow a signed int.
        registry->GetService(ULONG(stateFamily) << 16, KYR::IidOf<IKYRHostState>(),
                             reinterpret_cast<void**>(state.Out()));
        registry->GetService(ULONG(serviceFamily) << 16 | 0x10, KYR::IidOf<IKYRProgressService>(),
                             reinterpret_cast<void**>(progress.Out()));
        ASSERT_TRUE(state);
        ASSERT_TRUE(progress);
        // Set on the application and read through the service, which shows that both look at the
        // same state.
        application.SetBusy(true);
        SHORT busy = 0;
        state->GetBusy(&busy);
        EXPECT_NE(busy, 0);

        // The application hands out the host's document manager and store with a reference each.
        ZEL::ComRef<IKYRDocumentManager> manager;
        ZEL::ComRef<IKYRSettingsStore> store;
        ZEL::ComRef<IKYRApplicationSettings> applicationSettings;
        EXPECT_EQ(application.GetDocumentManager(manager.Out()), S_OK);
        EXPECT_EQ(application.GetSettingsStore(store.Out()), S_OK);
        EXPECT_EQ(application.GetApplicationSettings(applicationSettings.Out()), S_OK);
        EXPECT_EQ(manager.Get(), static_cast<IKYRDocumentManager*>(&services.Documents()));

        // Every document keeps itself as its status extension, which the GLP and signature tests look for.
        USHORT statusFamily = 0;
        messages->GetFamily(KYRDocumentStatusGUID, &statusFamily);
        DataDocument* document = services.Documents().New();
        ZEL::ComRef<IUnknown> status;
        EXPECT_EQ(document->View()->GetExtension(ULONG(statusFamily) << 16, 0, status.Out()), S_OK);
        EXPECT_EQ(status.Get(), document->Unknown());

        // Called while the application and the services still exist, since they are destroyed only
        // at the closing brace below.
        reinterpret_cast<KyrReleaseClassObjectsProc>(
            reinterpret_cast<void*>(GetProcAddress(kyr, "KyrReleaseClassObjects")))();
    }
    CoRevokeClassObject(cookie);
}

// A class object that may be a global singleton, and a registry of such objects.
struct FakeClassObject final : IKYRClassObject, IGlobalSingleton {
    FakeClassObject(std::string n, bool s, std::vector<std::string>& l)
        : name(std::move(n)), singleton(s), log(l) {}
    std::string name;
    bool singleton;
    std::vector<std::string>& log;
    // Starts at one for the test, which owns the object on its stack. Release only counts and
    // never deletes, so a final count of one means that each reference taken was given back.
    ULONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // IUnknown is answered through the IKYRClassObject base, so the object has one identity
        // although it has two interface bases. IGlobalSingleton is admitted only when the flag is
        // set, which lets one class play both kinds of object.
        if (iid == IID_IUnknown || iid == KYR::IidOf<IKYRClassObject>())
            *object = static_cast<IKYRClassObject*>(this);
        else if (singleton && iid == KYR::IidOf<IGlobalSingleton>())
            *object = static_cast<IGlobalSingleton*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        ++references;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassID(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsClassID(const GUID*) override { return S_FALSE; }
    // Asks the host for the application and records whether it got one, so the log shows what the
    // host pointer was worth and not just that Init ran.
    HRESULT STDMETHODCALLTYPE Init(IUnknown* host) override {
        ZEL::ComRef<IKYRApplication> application;
        host->QueryInterface(KYR::IidOf<IKYRApplication>(), reinterpret_cast<void**>(application.Out()));
        log.push_back("init " + name + (application ? " with the application" : ""));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Term() override {
        log.push_back("term " + name);
        return S_OK;
    }
};

struct FakeRegistry final : IKYRClassRegistry {
    std::vector<FakeClassObject*> objects;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        return *object = nullptr, E_NOINTERFACE;
    }
    // Fixed counts: the registry lives on the test's stack and its lifetime does not depend on
    // references.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetService(ULONG, REFIID, void** service) override {
        return *service = nullptr, E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IKYRClassObject*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassObjectCount(ULONG* count) override {
        *count = static_cast<ULONG>(objects.size());
        return S_OK;
    }
    // Hands out the object with a reference added, which the caller must release. The index has to
    // be below the count given by GetClassObjectCount.
    HRESULT STDMETHODCALLTYPE GetClassObjectAt(ULONG index, IKYRClassObject** object) override {
        *object = objects[index];
        (*object)->AddRef();
        return S_OK;
    }
};

TEST(Singletons, EveryRegisteredSingletonIsInitialisedWithTheHostAndTerminatedInReverse) {
    std::vector<std::string> log;
    FakeClassObject first("first", true, log), plain("plain", false, log), second("second", true, log);
    FakeRegistry registry;
    // The plain object stands between the two singletons, so its absence from the log shows that
    // it is skipped without ending the walk.
    registry.objects = {&first, &plain, &second};
    Application application;
    {
        // The block ends the life of Singletons, and its destruction is what produces the "term"
        // lines, second before first.
        Singletons singletons;
        singletons.InitAll(&registry, static_cast<IKYRApplication*>(&application), nullptr);
        EXPECT_EQ(log, (std::vector<std::string>{"init first with the application",
                                                 "init second with the application"}));
    }
    EXPECT_EQ(log,
              (std::vector<std::string>{"init first with the application", "init second with the application",
                                        "term second", "term first"}));
    EXPECT_EQ(first.references, 1u);
    EXPECT_EQ(second.references, 1u);
}

} // namespace
