// The module's entry points: registration, the pre-release notice and the export list.
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/KyrClassObject.h"
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/kyr/KyrHost.h"
#include "schedule/ModuleEntry.h"
#include "schedule/PreReleaseNotice.h"
#include "tests/schedule/FakeFramework.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The getters keep the first application they meet for the whole process: one fake serves every test.
FakeFramework& Framework() {
    static FakeFramework framework;
    return framework;
}

// The names of the class objects registered with the framework so far, in registration order.
std::vector<std::wstring> RegisteredNames() {
    std::vector<std::wstring> names;
    IKYRClassRegistry* registry = KYRGetClassRegistry();
    ULONG count = 0;
    if (!registry || FAILED(registry->GetClassObjectCount(&count)))
        return names;
    for (ULONG i = 0; i < count; ++i) {
        IKYRClassObject* object = nullptr;
        if (FAILED(registry->GetClassObjectAt(i, &object)) || !object)
            continue;
        BSTR name = nullptr;
        object->GetName(&name);
        names.push_back(name ? name : L"");
        SysFreeString(name);
        object->Release();
    }
    return names;
}

struct Registrar : IKYRModuleRegistrar {
    LONG answer;
    int calls = 0;
    explicit Registrar(LONG a) : answer(a) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    LONG STDMETHODCALLTYPE QueryRegistration(LONG) override {
        ++calls;
        return answer;
    }
};

const std::vector<std::wstring> RegistrationOrder = {
    L"Vexil Horolan", L"class VexilHorolan::HoroFileClassObj", L"Vexil Horolan Document"};

// The registrations of one process build on each other, so they run as one sequence.
TEST(ModuleRegistration, RegistersInOrderOnlyWhenTheHostAgrees) {
    Registrar declining(0);
    EXPECT_EQ(DllRegisterClassObjects(&declining), 1);
    EXPECT_EQ(declining.calls, 1);
    EXPECT_TRUE(RegisteredNames().empty());

    Registrar agreeing(1);
    EXPECT_EQ(DllRegisterClassObjects(&agreeing), 0);
    EXPECT_EQ(agreeing.calls, 1);
    EXPECT_EQ(RegisteredNames(), RegistrationOrder);

    // A null registrar registers too; the file class object of the first call is on the list by now,
    // so the walk hands it over again, newest node first.
    EXPECT_EQ(DllRegisterClassObjects(nullptr), 0);
    const std::vector<std::wstring> all = RegisteredNames();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(
        std::vector<std::wstring>(all.begin() + 3, all.end()),
        (std::vector<std::wstring>{L"class VexilHorolan::HoroFileClassObj", L"Vexil Horolan",
                                   L"class VexilHorolan::HoroFileClassObj", L"Vexil Horolan Document"}));

    // The framework lets go of its class objects, as at the host's end: the file class objects are
    // deleted and leave the list, so a later registration hands the registry none of them.
    auto release = reinterpret_cast<KyrReleaseClassObjectsProc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Kyr.dll"), "KyrReleaseClassObjects")));
    ASSERT_NE(release, nullptr);
    release();
    EXPECT_TRUE(RegisteredNames().empty());
    EXPECT_EQ(DllRegisterClassObjects(nullptr), 0);
    EXPECT_EQ(RegisteredNames(), RegistrationOrder);

    // The routine without arguments hands the registry the list again: the newest file class object,
    // then the global object.
    VexilHorolan::RegisterListedClassObjects();
    const std::vector<std::wstring> relisted = RegisteredNames();
    ASSERT_EQ(relisted.size(), 5u);
    EXPECT_EQ(std::vector<std::wstring>(relisted.begin() + 3, relisted.end()),
              (std::vector<std::wstring>{L"class VexilHorolan::HoroFileClassObj", L"Vexil Horolan"}));
}

struct NoticeCase {
    const wchar_t* module;
    LONG hostAllows;
    bool shown;
};

class PreReleaseNotice : public testing::TestWithParam<NoticeCase> {};

TEST_P(PreReleaseNotice, IsShownForPreviewBuildsUnlessTheHostDeclines) {
    const NoticeCase& c = GetParam();
    HMODULE module = LoadLibraryW(BinPath(c.module).c_str());
    ASSERT_NE(module, nullptr);
    Framework().allowNotice = c.hostAllows;

    std::vector<MessageBoxAnswerer::Box> boxes;
    {
        MessageBoxAnswerer answerer([&](const MessageBoxAnswerer::Box& box) { boxes.push_back(box); });
        VexilHorolan::ShowPreReleaseNoticeIfDue(module);
    }
    FreeLibrary(module);

    if (!c.shown) {
        EXPECT_TRUE(boxes.empty());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              L"This preview version of Horolan is company confidential.\nPlease do not distribute.");
    EXPECT_EQ(boxes[0].caption, L"Horolan 1.0.0.1023");
}

INSTANTIATE_TEST_SUITE_P(Builds, PreReleaseNotice,
                         testing::Values(NoticeCase{L"notice_1023.dll", 1, true},
                                         NoticeCase{L"notice_1023.dll", 0, false},
                                         NoticeCase{L"notice_1024.dll", 1, false},
                                         NoticeCase{L"notice_1024.dll", 0, false}));

TEST(PreReleaseNoticeTexts, MissingVersionTextsShowAsNotAvailable) {
    HMODULE module = LoadLibraryW(BinPath(L"notice_bare.dll").c_str());
    ASSERT_NE(module, nullptr);
    Framework().allowNotice = 1;
    std::vector<MessageBoxAnswerer::Box> boxes;
    {
        MessageBoxAnswerer answerer([&](const MessageBoxAnswerer::Box& box) { boxes.push_back(box); });
        VexilHorolan::ShowPreReleaseNoticeIfDue(module);
    }
    FreeLibrary(module);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"N/A N/A");
    EXPECT_EQ(boxes[0].text,
              L"This preview version of N/A is company confidential.\nPlease do not distribute.");
}

TEST(ModuleExports, HorolanExportsOnlyDllRegisterClassObjects) {
    HMODULE module = LoadLibraryExW(BinPath(L"Horolan.dll").c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(module, nullptr);
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(directory.VirtualAddress, 0u);
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::vector<std::string> exported;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        exported.push_back(reinterpret_cast<const char*>(base + names[i]));
    EXPECT_EQ(exports->NumberOfFunctions, 1u);
    EXPECT_EQ(exported, std::vector<std::string>{"DllRegisterClassObjects"});
    FreeLibrary(module);
}

} // namespace
