// The window-class template: registration on first use, the message map, the final message, and a
// failing handler that ends in the default handling.
#include "wtl/AtlModule.h"
#include "wtl/WindowImpl.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Probe : public ATL::CWindowImpl<Probe, ATL::CWindow, ATL::CWinTraits<WS_POPUP, WS_EX_TOOLWINDOW>> {
public:
    DECLARE_WND_CLASS_EX(L"WtlProbe", CS_DBLCLKS, COLOR_WINDOW)

    int timers = 0;
    int passedOn = 0;
    bool finalSeen = false;

    BEGIN_MSG_MAP(Probe)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_USER, OnUser)
    MESSAGE_HANDLER(WM_USER, OnUserAgain)
    MESSAGE_HANDLER(WM_SETTEXT, OnSetText)
    END_MSG_MAP()

    void OnFinalMessage(HWND) override { finalSeen = true; }

private:
    LRESULT OnTimer(UINT, WPARAM, LPARAM, BOOL&) {
        ++timers;
        return 7;
    }
    // Declines, so that the next handler gets the message.
    LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL& handled) {
        handled = FALSE;
        return 0;
    }
    LRESULT OnUserAgain(UINT, WPARAM, LPARAM, BOOL&) { return ++passedOn; }
    LRESULT OnSetText(UINT, WPARAM, LPARAM, BOOL&) { throw std::runtime_error("failed"); }
};

// A window class of its own, so that the module test decides when it is registered.
class ModuleProbe : public ATL::CWindowImpl<ModuleProbe, ATL::CWindow, ATL::CWinTraits<WS_POPUP, 0>> {
public:
    DECLARE_WND_CLASS_EX(L"WtlModuleProbe", 0, COLOR_WINDOW)
    BEGIN_MSG_MAP(ModuleProbe)
    MESSAGE_HANDLER(WM_USER, OnUser)
    END_MSG_MAP()
    LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
};

bool ClassRegistered(const wchar_t* name) {
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return GetClassInfoExW(ATL::ModuleInstance(), name, &info);
}

TEST(AtlModule, UnregistersTheWindowClassesRegisteredForIt) {
    ASSERT_EQ(ATL::CAtlModule::Current(), nullptr);
    {
        ATL::CAtlModule module;
        ATL::CAtlModule second;
        EXPECT_EQ(ATL::CAtlModule::Current(), &module) << "the first module object stays the process's";
        EXPECT_EQ(module.GetModuleInstance(), ATL::ModuleInstance());
        EXPECT_EQ(module.Lock(), 1);
        EXPECT_EQ(module.Lock(), 2);
        EXPECT_EQ(module.Unlock(), 1);
        EXPECT_EQ(module.GetLockCount(), 1);

        ModuleProbe probe;
        ASSERT_TRUE(probe.Create(nullptr, RECT{0, 0, 20, 20}, L"probe"));
        EXPECT_TRUE(ClassRegistered(L"WtlModuleProbe"));
        probe.DestroyWindow();
    }
    EXPECT_EQ(ATL::CAtlModule::Current(), nullptr);
    EXPECT_FALSE(ClassRegistered(L"WtlModuleProbe"));

    // Without a module object the class is registered again on its next use, and stays registered.
    ModuleProbe again;
    ASSERT_TRUE(again.Create(nullptr, RECT{0, 0, 20, 20}, L"again"));
    EXPECT_TRUE(ClassRegistered(L"WtlModuleProbe"));
    again.DestroyWindow();

    // A class whose windows still exist stays registered and usable.
    ModuleProbe open;
    {
        ATL::CAtlModule module;
        ModuleProbe::GetWndClassInfo().Unregister(ATL::ModuleInstance());
        ASSERT_TRUE(open.Create(nullptr, RECT{0, 0, 20, 20}, L"open"));
    }
    EXPECT_TRUE(ClassRegistered(L"WtlModuleProbe"));
    open.DestroyWindow();
}

TEST(WindowImpl, TheMessageMapHandlesWhatItNames) {
    Probe probe;
    ASSERT_TRUE(probe.Create(nullptr, RECT{0, 0, 50, 40}, L"probe"));
    EXPECT_TRUE(probe.GetStyle() & WS_POPUP) << "the traits' style";
    EXPECT_TRUE(probe.GetExStyle() & WS_EX_TOOLWINDOW);
    wchar_t name[32] = {};
    GetClassNameW(probe, name, 32);
    EXPECT_STREQ(name, L"WtlProbe");

    EXPECT_EQ(probe.SendMessage(WM_TIMER, 1), 7);
    EXPECT_EQ(probe.SendMessage(WM_USER), 1);
    LRESULT result = 0;
    EXPECT_FALSE(probe.ProcessWindowMessage(probe, WM_TIMER, 1, 0, result, 1)) << "only map 0 has handlers";
    EXPECT_EQ(probe.timers, 1);

    EXPECT_NO_THROW(probe.SetWindowText(L"still set"));
    wchar_t text[32] = {};
    probe.GetWindowText(text, 32);
    EXPECT_STREQ(text, L"still set");

    HWND window = probe;
    probe.DestroyWindow();
    EXPECT_TRUE(probe.finalSeen);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(probe.m_hWnd, nullptr);
}

TEST(WindowImpl, AWindowOutlivingItsObjectGetsTheDefaultHandling) {
    HWND window;
    {
        Probe probe;
        ASSERT_TRUE(probe.Create(nullptr, RECT{0, 0, 50, 40}, L"probe"));
        window = probe;
    }
    EXPECT_EQ(SendMessageW(window, WM_TIMER, 1, 0), 0);
    DestroyWindow(window);
}

} // namespace
