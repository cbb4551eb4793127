// Whether a document's data file can be autosaved: the free space of its volume, a file that was never
// saved, and files with GLP status or a signature.
#include "desktop/DialogParentWindow.h"
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrFamilies.h"
#include "schedule/ComRef.h"
#include "schedule/Document.h"
#include "schedule/GlpStatus.h"
#include "schedule/ModuleResources.h"
#include "schedule/PersistStreamSettings.h"
#include "utility/FormatStream.h"
#include "utility/MessageBox.h"
#include "utility/StringOutArg.h"

#include <shlobj.h>

#include <algorithm>
#include <climits>

namespace VexilHorolan {

namespace {

constexpr UINT LowSpaceCaption = 110;
constexpr UINT LowSpaceText = 111;

// An object that does not answer IKYRDocumentFile gives an empty path, which callers cannot tell
// from a file that was never saved.
ZEL::String PathNameOf(IUnknown* document) {
    ZEL::String path;
    if (ComRef<IKYRDocumentFile> file = ComRef<IUnknown>::Query<IKYRDocumentFile>(document))
        file->GetPathName(ZEL::BstrOut(path));
    return path;
}

// The root of the volume that holds path: a drive, a mounted folder or a network share.
bool VolumeRoot(const ZEL::String& path, ZEL::String& root) {
    // For "D:\data\run1.dat" on a plain drive the root is "D:\". When the call fails, root is left
    // untouched and the caller has to give up on measuring.
    wchar_t volume[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(path.c_str(), volume, MAX_PATH))
        return false;
    root = volume;
    return true;
}

ZEL::String DocumentsFolder() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return L"c:";
    return folder;
}

} // namespace

// Takes the path from the parent document of the site's link, falling back to the alternate path
// when the first is empty. The result is whole MiB, so less than 1 MiB free gives 0, which is a
// measurement, while -1 means there is none.
LONG Document::FreeSpaceForAutosave() {
    if (!settingsStream || !settingsStream->autosave)
        return INT_MAX;
    ZEL::String path;
    if (IKYRDocumentLink* link = SiteDocumentLink()) {
        ComRef<IUnknown> parent;
        link->GetParentDocument(parent.Out());
        if (ComRef<IKYRObservable> events = parent.As<IKYRObservable>())
            events->AttachObserver(this);
        if (ComRef<IKYRDocumentPaths> paths = parent.As<IKYRDocumentPaths>()) {
            paths->GetPath(ZEL::BstrOut(path));
            if (path.IsEmpty())
                paths->GetAlternatePath(ZEL::BstrOut(path));
        }
    }
    // A document without any path is measured on the volume of the user's documents folder. That
    // is a folder and not a root, which is enough because GetDiskFreeSpaceExW accepts any
    // directory of the volume.
    ZEL::String root;
    if (path.IsEmpty())
        root = DocumentsFolder();
    else if (!VolumeRoot(path, root))
        return -1;
    ULARGE_INTEGER available{}, total{}, free{};
    if (!GetDiskFreeSpaceExW(root.c_str(), &available, &total, &free))
        return -1;
    // The count available to the calling user is taken, which a disk quota can make smaller than
    // the free space of the volume. 5,368,709,120 bytes shifted right by 20 give 5120 MiB. The
    // limit is applied in 64 bits, before the cast, so a huge volume cannot turn into a negative
    // LONG and look like a failure.
    return static_cast<LONG>(std::min<ULONGLONG>(available.QuadPart >> 20, INT_MAX));
}

// Needs a live settingsStream, as the pointer is not tested here. Autosave is already off when the
// box appears.
void Document::ReportLowDiskSpace(LONG freeMiB) {
    settingsStream->autosave = false;
    ZEL::OFormatStringStream text(ModuleText(LowSpaceText));
    text << static_cast<int>(freeMiB);
    ZEL::ShowMessageBox(GetDialogParentWindow(), text.str().c_str(), ModuleText(LowSpaceCaption).c_str(),
                        MB_ICONEXCLAMATION);
}

bool Document::CheckAutosaveEligibility() {
    if (!settingsStream || !settingsStream->autosave)
        return true;
    ComRef<IUnknown> status;
    if (ComRef<IHostDocumentView> view = ComRef<IUnknown>::Query<IHostDocumentView>(HostDocument()))
        view->GetExtension(MsgIdClass<&KYRDocumentStatusGUID, 0>::Get(), 0, status.Out());
    if (!status)
        return true;
    // This test comes before the GLP test, so a file that was never saved returns false with
    // autosave still switched on.
    if (PathNameOf(HostDocument()).IsEmpty())
        return false;
    if (HasGlpStatusOrSignature(HostDocument()))
        settingsStream->autosave = false;
    return true;
}

// The answer is in both results: S_OK with VARIANT_TRUE for an unsaved file, E_FAIL with
// VARIANT_FALSE otherwise. A null document, or one other than this extension's own host document,
// also gets E_FAIL.
HRESULT STDMETHODCALLTYPE Document::IsUnsaved(IHostDataDocument* document, VARIANT_BOOL* unsaved) {
    if (!unsaved)
        return E_POINTER;
    *unsaved = VARIANT_FALSE;
    return KYRGuarded(E_FAIL, [&]() -> HRESULT {
        if (!document || document != HostDocument())
            return E_FAIL;
        const ZEL::String path = PathNameOf(document);
        // The eligibility check stands first because it can also switch autosave off; behind the
        // length test it would be skipped for short paths.
        if (CheckAutosaveEligibility() && path.Length() > 1)
            return E_FAIL;
        *unsaved = VARIANT_TRUE;
        return S_OK;
    });
}

} // namespace VexilHorolan
