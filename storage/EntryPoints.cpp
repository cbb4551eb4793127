/*
 * Turns the library's entry calls into a root storage on some lock bytes. The two path functions
 * first make the lock bytes, mapped or plain, and the other two take the caller's; all four end in
 * ZELStorage::CreateRoot. Arguments are checked and the result pointer is cleared before any file
 * is touched, and the real work runs inside Guarded, so that exceptions come back as result codes.
 */
#include "storage/EntryPoints.h"

#include "storage/ComBoundary.h"
#include "storage/FileLockBytes.h"
#include "storage/MemMappedLockBytes.h"
#include "storage/ZELStorage.h"
#include "utility/PathNames.h"

#include <memory>

namespace {

using namespace ZEL;

struct ReleaseLockBytes {
    void operator()(ILockBytes* lockBytes) const { lockBytes->Release(); }
};
using HeldLockBytes = std::unique_ptr<ILockBytes, ReleaseLockBytes>;

// The result is cleared before the lock bytes are checked, so that the caller finds null after any
// failure but that of a null root.
HRESULT RootOn(ILockBytes* lockBytes, bool create, DWORD mode, DWORD shift, IZELStorage** root) {
    if (root == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    *root = nullptr;
    if (lockBytes == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    return Guarded([&]() -> HRESULT {
        *root = ZELStorage::CreateRoot(lockBytes, create, mode, shift);
        return S_OK;
    });
}

} // namespace

HRESULT ZELStgCreateStorageOnLockBytes(ILockBytes* lockBytes, DWORD mode, DWORD shift, IZELStorage** root) {
    return RootOn(lockBytes, true, mode, shift, root);
}

HRESULT ZELStgOpenStorageOnLockBytes(ILockBytes* lockBytes, DWORD mode, DWORD shift, IZELStorage** root) {
    return RootOn(lockBytes, (mode & STGM_CREATE) != 0, mode, shift, root);
}

HRESULT ZELStgCreateDocfile(const wchar_t* path, DWORD mode, DWORD options, std::uint64_t maximum,
                            std::uint64_t view, IZELStorage** root) {
    if (root == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    *root = nullptr;
    // A shift refused for a new file leaves the file at path as it was.
    if (!StorageAllocator::IsCreatableShift(options & ShiftBits)) {
        return STG_E_INVALIDPARAMETER;
    }
    return Guarded([&]() -> HRESULT {
        String name(path);
        if (path == nullptr) {
            wchar_t folder[PathBufferSize];
            DWORD length = GetTempPathW(PathBufferSize, folder);
            // GetTempPathW returns 0 on failure and the size it needs when the buffer is too
            // small.
            if (length == 0 || length > PathBufferSize) {
                return E_FAIL;
            }
            wchar_t temporary[PathBufferSize];
            if (GetTempFileNameW(folder, L"ZEL", 0, temporary) == 0) {
                return HRESULT_FROM_WIN32(GetLastError());
            }
            name = temporary;
            // GetTempFileNameW with 0 as its number has already created the empty file. Without
            // STGM_CREATE the plain back end would ask for CREATE_NEW and fail on it.
            mode |= STGM_CREATE;
        }
        // The holder gives its reference back when the lambda ends, also when CreateRoot throws,
        // so the root needs a reference of its own. The view size is passed twice, the second time
        // as the growth step.
        HeldLockBytes lockBytes(options & MapTheFile ? static_cast<ILockBytes*>(MemMappedLockBytes::Create(
                                                           name, true, maximum, view, view, mode))
                                                     : FileLockBytes::Create(name, mode, true, options));
        *root = ZELStorage::CreateRoot(lockBytes.get(), true, mode, options & ShiftBits);
        return S_OK;
    });
}

HRESULT ZELStgOpenStorage(const wchar_t* path, DWORD mode, DWORD options, std::uint64_t maximum,
                          std::uint64_t view, IZELStorage** root) {
    if (root == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    *root = nullptr;
    if (path == nullptr) {
        return STG_E_INVALIDNAME;
    }
    // The shift matters only for a new file, so an ordinary open does not check it.
    if ((mode & STGM_CREATE) && !StorageAllocator::IsCreatableShift(options & ShiftBits)) {
        return STG_E_INVALIDPARAMETER;
    }
    return Guarded([&]() -> HRESULT {
        String name(path);
        HeldLockBytes lockBytes;
        if (options & MapTheFile) {
            // Only an XZEL leads to the plain file; other exceptions go out to Guarded and end the
            // call.
            try {
                lockBytes.reset(MemMappedLockBytes::Create(name, false, maximum, view, view, mode));
            } catch (const XZEL&) {
                // Declined or failed: the plain file serves instead.
            }
        }
        if (!lockBytes) {
            // The false does not keep old content under STGM_CREATE: OpenLockBytesFile picks
            // CREATE_ALWAYS for that flag either way.
            lockBytes.reset(FileLockBytes::Create(name, mode, false, options));
        }
        *root = ZELStorage::CreateRoot(lockBytes.get(), (mode & STGM_CREATE) != 0, mode, options & ShiftBits);
        return S_OK;
    });
}
