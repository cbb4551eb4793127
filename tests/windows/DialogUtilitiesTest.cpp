// The windows' shared utilities: the host's progress window, dialog units in pixels, the empty format
// argument, and when two strings differ.
#include "framework/interfaces/KyrClassObject.h"
#include "framework/interfaces/KyrFramework.h"
#include "host/vexil/Application.h"
#include "host/vexil/HostServices.h"
#include "utility/ComRef.h"
#include "tests/support/ChildProcess.h"
#include "utility/FormatStream.h"
#include "windows/DialogUnits.h"
#include "windows/FormatArguments.h"
#include "windows/ProgressWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A horizontal unit is a quarter of the base width and a vertical unit an eighth of the base
// height: 10 * 6 / 4 is 15, and 10 * 13 / 8 is 16.25, cut to 16. For -3 the result is -4.5, which
// becomes -4 and not -5.
TEST(DialogUnits, TenUnitsOfABaseSizeOfSixByThirteen) {
    const OWL::TSize base(6, 13);
    EXPECT_EQ(HorizontalDialogUnitsToPixels(10, base), 15);
    EXPECT_EQ(VerticalDialogUnitsToPixels(10, base), 16);
    EXPECT_EQ(HorizontalDialogUnitsToPixels(-3, base), -4) << "toward zero";
}

TEST(DialogUnits, TheBaseSizeIsTheDialogsOwn) {
    // The layout of a dialog template in memory: the header, then one zero word each for no menu,
    // the default class and no title, then the font, which Windows reads only because DS_SETFONT
    // is set.
    struct Template {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
        WORD pointSize;
        wchar_t face[14];
    } dialog{};
    dialog.header.style = DS_SETFONT | WS_POPUP;
    dialog.header.cx = 100;
    dialog.header.cy = 50;
    dialog.pointSize = 8;
    wcscpy(dialog.face, L"MS Shell Dlg");
    HWND window = CreateDialogIndirectW(nullptr, &dialog.header, nullptr,
                                        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; });
    ASSERT_TRUE(window);
    // 40 and 80 units are ten base widths and ten base heights, so MapDialogRect gives a reference
    // in which an error of one pixel in the base size shows up tenfold.
    RECT rect{0, 0, 40, 80};
    MapDialogRect(window, &rect);
    const OWL::TSize base = DialogBaseUnitSize(window);
    EXPECT_EQ(HorizontalDialogUnitsToPixels(40, base), rect.right);
    EXPECT_EQ(VerticalDialogUnitsToPixels(80, base), rect.bottom);
    DestroyWindow(window);
}

TEST(FormatArguments, AnEmptyArgumentFillsItsPlaceholderWithNothing) {
    ZEL::OFormatStringStream text(L"Record %1 %2 every %3");
    text << L"5";
    // Takes the place of %2, so the next argument goes to %3. The spaces on both sides of the
    // placeholder stay, hence the two in the result.
    InsertEmptyArgument(text) << L"hour";
    EXPECT_STREQ(text.str().c_str(), L"Record 5  every hour");
}

// The comparison goes by content: a copy, a separately built string and two forms of the empty
// string are all equal, but a difference in case counts.
TEST(StringInequality, StringsDifferOnlyInTheirCharacters) {
    const ZEL::String path(L"C:\\data\\a.vxd");
    const ZEL::String copy = path;
    EXPECT_FALSE(path != path);
    EXPECT_FALSE(path != copy);
    EXPECT_FALSE(ZEL::String() != ZEL::String(L""));
    EXPECT_FALSE(path != ZEL::String(L"C:\\data\\a.vxd"));
    EXPECT_TRUE(path != ZEL::String(L"C:\\data\\A.vxd"));
}

// The stand-in framework in this process, registered as the host registers it.
class ProgressWindowTest : public ::testing::Test {
protected:
    // Registers the class object under the framework's class identifier, so that COM can find it
    // within this process without an entry in the registry.
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        kyr = LoadLibraryW(BinPath(L"Kyr.dll").c_str());
        ASSERT_TRUE(kyr);
        using GetClassObjectProc = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
        auto getClassObject = reinterpret_cast<GetClassObjectProc>(
            reinterpret_cast<void*>(GetProcAddress(kyr, "DllGetClassObject")));
        ASSERT_EQ(getClassObject(CLSID_KYRFrameWork, IID_IUnknown, reinterpret_cast<void**>(framework.Out())),
                  S_OK);
        ASSERT_EQ(CoRegisterClassObject(CLSID_KYRFrameWork, framework.Get(), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
    }
    void TearDown() override {
        // The cookie from the registration is the only handle for withdrawing it.
        CoRevokeClassObject(cookie);
        RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile).c_str());
    }

    HMODULE kyr = nullptr;
    ZEL::ComRef<IUnknown> framework;
    DWORD cookie = 0;
    // The process id keeps test processes that run at the same time from sharing a registry key,
    // which TearDown deletes with all its contents.
    std::wstring profile = L"progress-test-" + std::to_wstring(GetCurrentProcessId());
};

TEST_F(ProgressWindowTest, AHostWithoutAProgressServiceGivesNoWindow) {
    // Not null at first, so the test sees that the function clears it when there is no service.
    IKYRProgressWindow* window = reinterpret_cast<IKYRProgressWindow*>(1);
    CreateProgressWindow(&window, L"Saving Schedule", L"");
    EXPECT_EQ(window, nullptr);
}

TEST_F(ProgressWindowTest, TheHostsServiceOpensAWindowWithTheTitle) {
    Application application;
    HostServices services(application, nullptr, profile, kyr);
    ZEL::ComRef<IKYRProgressWindow> window;
    CreateProgressWindow(window.Out(), L"Cloning Schedule", L"");
    ASSERT_TRUE(window);
    // Looks through the top-level windows by title, so the title must be unique while the test
    // runs.
    EXPECT_TRUE(FindWindowW(nullptr, L"Cloning Schedule"));
    EXPECT_EQ(window->SetPercent(10), S_OK);
    // Stop does not interrupt anything by itself; the caller learns of it from S_FALSE at its next
    // SetPercent and has to end its work then.
    services.Progress().PressStop();
    EXPECT_EQ(window->SetPercent(20), S_FALSE) << "the user pressed Stop";
}

} // namespace
