/*
 * Makes GDI bitmaps from a module's resources or to match a device context, and asks GDI for their
 * size at each call instead of storing it.
 */
#include "owl/Bitmap.h"
#include "owl/Module.h"

namespace OWL {

TBitmap::TBitmap(HINSTANCE module, TResId id)
    : TGdiObject(static_cast<HBITMAP>(LoadImageW(module, id, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {}

TBitmap::TBitmap(const TModule& module, TResId id) : TBitmap(module.GetHandle(), id) {}

TBitmap::TBitmap(HDC compatible, int width, int height)
    : TGdiObject(CreateCompatibleBitmap(compatible, width, height)) {}

TSize TBitmap::Size() const {
    BITMAP info{};
    if (!GetHandle() || !GetObjectW(GetHandle(), sizeof info, &info))
        return {};
    // A height of -16 is reported as 16.
    return {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

} // namespace OWL
