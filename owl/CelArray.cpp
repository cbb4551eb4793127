/*
 * Lays out equal cells in a single row of one screen-compatible bitmap and fills them one at a
 * time by copying.
 */
#include "owl/CelArray.h"
#include "owl/MemoryDC.h"
#include "owl/WindowDCs.h"

namespace OWL {

TCelArray::TCelArray(const TSize& celSize, int count) : celSize_(celSize), count_(count) {
    TScreenDC screen;
    bitmap_ = std::make_unique<TBitmap>(screen.GetHandle(), celSize.cx * count, celSize.cy);
}

void TCelArray::Set(int index, HBITMAP image) {
    if (index < 0 || index >= count_ || !image)
        return;
    TMemoryDC cells;
    TMemoryDC source;
    cells.SelectObject(*bitmap_);
    // The raw handle is selected by hand, so it must also be deselected by hand below, which frees
    // the image for other contexts.
    HGDIOBJ old = ::SelectObject(source, image);
    cells.BitBlt(CelRect(index), source, TPoint(0, 0));
    ::SelectObject(source, old);
}

} // namespace OWL
