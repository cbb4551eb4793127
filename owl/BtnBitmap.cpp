/*
 * Recolours a button bitmap by replacing, pixel by pixel, the face colour mapped last with the
 * system's current one.
 */
#include "owl/BtnBitmap.h"
#include "owl/MemoryDC.h"

namespace OWL {

TBtnBitmap::TBtnBitmap(HINSTANCE module, TResId id, TColor faceColor)
    : TBitmap(module, id), mapped_(faceColor) {
    MapColors();
}

void TBtnBitmap::MapColors() {
    const TColor face = TColor::Sys3dFace();
    if (!IsValid() || face == mapped_)
        return;
    TMemoryDC dc;
    dc.SelectObject(*this);
    const TSize size = Size();
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            if (dc.GetPixel(x, y) == mapped_)
                dc.SetPixel(x, y, face);
    // The pixels now hold this colour, so the next call must look for it.
    mapped_ = face;
}

} // namespace OWL
