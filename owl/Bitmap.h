// A GDI bitmap.
#pragma once

#include "owl/GdiObject.h"
#include "owl/Geometry.h"
#include "owl/ResId.h"

namespace OWL {

class TModule;

class TBitmap : public TGdiObject<HBITMAP> {
public:
    // A bitmap resource of the module, with its own colours; invalid when the module has no such bitmap.
    TBitmap(HINSTANCE module, TResId id);
    TBitmap(const TModule& module, TResId id);
    TBitmap(HBITMAP handle, TAutoDelete autoDelete) : TGdiObject(handle, autoDelete) {}
    // A bitmap compatible with a device context.
    TBitmap(HDC compatible, int width, int height);

    int Width() const { return Size().cx; }
    int Height() const { return Size().cy; }
    TSize Size() const;
};

} // namespace OWL
