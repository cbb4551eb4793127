/*
 * Finds a dialog template in a module, first in the requested or the application's language, then
 * in the system's own search order.
 */
#include "owl/DialogRes.h"
#include "owl/Application.h"

namespace OWL {

TDialogRes::TDialogRes(HINSTANCE instance, TResId id, LANGID langId) {
    if (!langId)
        if (TApplication* application = TApplication::Current())
            langId = application->GetLangId();
    HRSRC found = langId ? FindResourceExW(instance, RT_DIALOG, id, langId) : nullptr;
    if (!found)
        found = FindResourceW(instance, id, RT_DIALOG);
    if (!found)
        return;
    HGLOBAL loaded = LoadResource(instance, found);
    if (!loaded)
        return;
    // The memory belongs to the module and is valid while that stays loaded; Copy gives bytes that
    // outlive it.
    data_ = static_cast<const BYTE*>(LockResource(loaded));
    size_ = data_ ? SizeofResource(instance, found) : 0;
    // Keeps the pointer null whenever the size is zero, so Copy needs to test just one of them.
    if (!size_)
        data_ = nullptr;
}

std::vector<BYTE> TDialogRes::Copy() const {
    return data_ ? std::vector<BYTE>(data_, data_ + size_) : std::vector<BYTE>();
}

} // namespace OWL
