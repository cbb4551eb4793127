// Modules loaded by name and procedures bound from them.
#include "owl/Module.h"
#include "owl/ModuleProc.h"

#include <gtest/gtest.h>

using namespace OWL;

namespace {

TEST(Module, AProcedureOfALoadedLibraryIsBoundAndCalled) {
    TModule kernel(L"kernel32.dll", true, false);
    ASSERT_TRUE(kernel.IsLoaded());
    TModuleProc<DWORD()> tick(kernel, "GetTickCount");
    EXPECT_TRUE(tick.IsBound());
    // The argument of CallOr is the answer for an unbound procedure, so a result other than 0 must
    // come from the real call.
    EXPECT_NE(tick.CallOr(0), 0u);
    EXPECT_EQ(TModule::Find(kernel.GetHandle()), nullptr) << "not put on the module list";
}

TEST(Module, AMissingLibraryOrProcedureAnswersFailure) {
    TModule missing(L"no_such_library_here.dll", true, false);
    EXPECT_FALSE(missing.IsLoaded());
    TModuleProc<HRESULT(int)> fromMissing(missing, "Anything");
    EXPECT_FALSE(fromMissing.IsBound());
    // The first argument is the answer to fall back on, and the 1 is the int parameter the
    // procedure would receive. Nothing is bound, so E_NOTIMPL comes back.
    EXPECT_EQ(fromMissing.CallOr(E_NOTIMPL, 1), E_NOTIMPL);

    TModule kernel(L"kernel32.dll", true, false);
    TModuleProc<BOOL()> nothing(kernel, "NoSuchProcedureAnywhere");
    EXPECT_FALSE(nothing.IsBound());
    EXPECT_EQ(nothing.CallOr(FALSE), FALSE);
}

TEST(Module, TheImageModuleIsTheListedOneOfItsInstance) {
    TModule& own = ImageModule();
    EXPECT_EQ(own.GetHandle(), ImageInstance());
    {
        // A module object listed for the same instance replaces the default one for as long as it
        // lives. When the scope ends, ImageModule must answer the earlier object again.
        TModule listed(L"listed", ImageInstance());
        EXPECT_EQ(&ImageModule(), &listed) << "the module entry's object takes precedence";
    }
    EXPECT_EQ(&ImageModule(), &own);
}

} // namespace
