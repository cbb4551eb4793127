/*
 * Answers the framework's questions about a document's file, name, paths, streams and modified
 * flag by passing them to the DataDocument. The facet holds no state but its reference to that
 * document, so the answers follow the document at the time of the call. Texts are handed out as
 * BSTRs through HandOutText.
 */
#include "host/vexil/documents/FileFacet.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/com/OutArgs.h"
#include "host/vexil/documents/DataDocument.h"
#include "host/vexil/documents/DataFile.h"
#include "host/vexil/documents/FileStatus.h"
#include "host/vexil/Transcript.h"

#include <shlobj.h>

FileFacet::FileFacet(DataDocument& document) : Facet(document), document_(document) {}

HRESULT STDMETHODCALLTYPE FileFacet::GetPathName(BSTR* path) {
    return Guarded([&] { return HandOutText(document_.Path(), path); });
}

// Only the presence of fileType counts: it reaches Save as true or false and the object itself is
// not called. When saving fails, the reason is printed by the document and the caller gets just
// E_FAIL.
HRESULT STDMETHODCALLTYPE FileFacet::SaveAs(LPCWSTR path, LONG, LONG, IUnknown* fileType) {
    if (!path || !*path)
        return E_INVALIDARG;
    return Guarded([&] {
        std::wstring error;
        if (document_.Save(path, fileType != nullptr, error))
            return S_OK;
        document_.Print("error: " + Utf8(error));
        return E_FAIL;
    });
}

HRESULT STDMETHODCALLTYPE FileFacet::Reset() {
    return Guarded([&] {
        document_.DetachFile();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE FileFacet::GetName(BSTR* name) {
    return Guarded([&] { return HandOutText(document_.Title(), name); });
}

HRESULT STDMETHODCALLTYPE FileFacet::GetPath(BSTR* path) {
    return GetPathName(path);
}

// A document without a file would be saved in the user's documents folder under its title.
HRESULT STDMETHODCALLTYPE FileFacet::GetAlternatePath(BSTR* path) {
    return Guarded([&] {
        wchar_t folder[MAX_PATH] = {};
        // When Windows cannot name the documents folder, the current directory takes its place.
        // The path is only put together here: a document titled Data1 gives the folder, a
        // backslash, Data1 and the data file extension.
        if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder)))
            GetCurrentDirectoryW(MAX_PATH, folder);
        return HandOutText(std::wstring(folder) + L"\\" + document_.Title() + DataFile::Extension, path);
    });
}

HRESULT STDMETHODCALLTYPE FileFacet::AttachStream(IUnknown*, LONG, IPersistStream* stream, LONG, LONG,
                                                  BSTR* name) {
    // name is optional, and is cleared before the first check so that a failed call leaves null in
    // it.
    if (name)
        *name = nullptr;
    if (!stream)
        return E_POINTER;
    return Guarded([&] {
        std::wstring streamName;
        HRESULT hr = document_.Streams().Attach(stream, streamName);
        // S_FALSE, the answer for a stream attached earlier, counts as success here too;
        // streamName is still empty then.
        if (SUCCEEDED(hr) && name)
            HandOutText(streamName, name);
        return hr;
    });
}

HRESULT STDMETHODCALLTYPE FileFacet::IsModified(SHORT* modified) {
    // The flag is a plain 1 or 0, not the -1 of a VARIANT_BOOL.
    return HandOutValue<SHORT>(document_.IsModified() ? 1 : 0, modified);
}

// The linked object and the parent document are the same thing here: the document's own IUnknown.
HRESULT STDMETHODCALLTYPE FileFacet::GetLinkedObject(IUnknown** object) {
    return document_.QueryIdentity(IID_IUnknown, reinterpret_cast<void**>(object));
}

HRESULT STDMETHODCALLTYPE FileFacet::GetParentDocument(IUnknown** document) {
    return document_.QueryIdentity(IID_IUnknown, reinterpret_cast<void**>(document));
}

HRESULT STDMETHODCALLTYPE FileFacet::SetModified(SHORT modified) {
    document_.SetModified(modified != 0);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FileFacet::GetStatusObject(IUnknown** status) {
    if (!status)
        return E_POINTER;
    *status = nullptr;
    return Guarded([&] {
        // Either flag is enough. FileStatus fixes its answer when it is created, so a status
        // object handed out earlier does not follow a later change of the set-up.
        const DocumentSetup& setup = document_.Content().setup;
        *status = static_cast<IHostFileStatus*>(new FileStatus(setup.glp || setup.signedFile));
        return S_OK;
    });
}
