/*
 * Hands out the stored pairs one at a time, as new strings, until S_FALSE marks the end.
 */
#include "host/vexil/settings/SettingsEnum.h"
#include "host/vexil/com/HostText.h"

HRESULT STDMETHODCALLTYPE SettingsEnum::Next(ZEL::IZELString** name, ZEL::IZELString** value) {
    if (!name || !value)
        return E_POINTER;
    *name = *value = nullptr;
    if (next_ >= values_.size())
        return S_FALSE;
    *name = NewText(values_[next_].first);
    *value = NewText(values_[next_].second);
    // The caller gets both strings or neither, and the position stays put, so the same pair can be
    // asked for again.
    if (!*name || !*value) {
        ReleaseText(*name);
        ReleaseText(*value);
        *name = *value = nullptr;
        return E_OUTOFMEMORY;
    }
    ++next_;
    return S_OK;
}
