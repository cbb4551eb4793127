// Cells of equal size side by side in one bitmap: the faces of a glyph.
#pragma once

#include "owl/Bitmap.h"
#include "owl/Geometry.h"

#include <memory>

namespace OWL {

class TCelArray {
public:
    // count empty cells of a size, in a bitmap compatible with the screen.
    TCelArray(const TSize& celSize, int count);

    int NumCels() const { return count_; }
    TSize CelSize() const { return celSize_; }
    // The cell's rectangle in the bitmap.
    TRect CelRect(int index) const { return TRect(TPoint(index * celSize_.cx, 0), celSize_); }
    const TBitmap& GetBitmap() const { return *bitmap_; }
    // Copies a bitmap's top-left part into a cell.
    void Set(int index, HBITMAP image);

private:
    TSize celSize_;
    int count_;
    std::unique_ptr<TBitmap> bitmap_;
};

} // namespace OWL
