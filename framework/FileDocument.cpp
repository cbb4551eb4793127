/*
 * Opens, creates and saves a document as a compound file, and names it after its path or a number.
 * OpenFile records the path through SetPath, and SaveFile later reopens the file at that path, so
 * a path must be set before saving. The storage is held only during each call, while the derived
 * class reads or writes it.
 */
#include "framework/FileDocument.h"
#include "utility/ComRef.h"

#include <string>

namespace {

// The host application's name for a new document, as its own resources hold it.
constexpr UINT NewDocumentTitleText = 18208;

constexpr DWORD OpenForReading = STGM_READ | STGM_SHARE_DENY_WRITE;
constexpr DWORD CreateNew = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
// Without STGM_CREATE, saving needs an existing file. Without STGM_TRANSACTED, writes are direct
// and do not wait for a Commit.
constexpr DWORD OpenForWriting = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

} // namespace

HRESULT STDMETHODCALLTYPE KYRFileDocument::OpenFile(LPCOLESTR path, LONG, ULONG flags) {
    if (!path)
        return E_POINTER;
    return KYRGuarded(E_FAIL, [&]() -> HRESULT {
        // Released when the routine leaves, also through an exception of the derived class.
        ZEL::ComRef<IStorage> storage;
        HRESULT result = StgOpenStorage(path, nullptr, OpenForReading, nullptr, 0, storage.Out());
        // A new file has nothing to load, so LoadFromStorage is skipped.
        if (result == STG_E_FILENOTFOUND && (flags & 1)) {
            result = StgCreateDocfile(path, CreateNew, 0, storage.Out());
            if (SUCCEEDED(result))
                SetPath(path);
            return SUCCEEDED(result) ? S_OK : result;
        }
        if (FAILED(result))
            return result;
        // Set before loading, so Path() already names this file inside LoadFromStorage.
        SetPath(path);
        return LoadFromStorage(storage.Get()) ? S_OK : E_FAIL;
    });
}

HRESULT STDMETHODCALLTYPE KYRFileDocument::SaveFile() {
    return KYRGuarded(E_FAIL, [&]() -> HRESULT {
        ZEL::ComRef<IStorage> storage;
        const HRESULT result = StgOpenStorage(path_.c_str(), nullptr, OpenForWriting, nullptr, 0, storage.Out());
        if (FAILED(result))
            return result;
        if (!SaveToStorage(storage.Get()))
            return E_FAIL;
        MarkClean();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE KYRFileDocument::SetNumberedTitle(LONG number) {
    return KYRGuarded(E_OUTOFMEMORY, [&] {
        const wchar_t* name = nullptr;
        // With a buffer size of 0, LoadStringW returns a pointer to the resource text itself,
        // which need not be null-terminated; hence the length. "Untitled" and 3 give "Untitled 3";
        // a missing text gives "3".
        const int length =
            LoadStringW(GetModuleHandleW(nullptr), NewDocumentTitleText, reinterpret_cast<LPWSTR>(&name), 0);
        std::wstring title = length > 0 ? std::wstring(name, length) + L" " : std::wstring();
        title += std::to_wstring(number);
        SetTitle(title.c_str());
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE KYRFileDocument::GetText(BSTR* text) {
    if (text) {
        SysFreeString(*text);
        *text = nullptr;
    }
    return E_NOTIMPL;
}

void KYRFileDocument::SetPath(const ZEL::String& path) {
    // Copied before the change because the event carries the old path.
    ZEL::String old = path_;
    path_ = path;
    SetTitle(path);
    FireDocumentEvent(KYR::DocumentPathChangedEvent, old);
}
