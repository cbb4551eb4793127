// A bitmap for a button face: the pixels of the face colour it was drawn on take the system's current
// 3D face colour.
#pragma once

#include "owl/Bitmap.h"
#include "owl/Color.h"

namespace OWL {

class TBtnBitmap : public TBitmap {
public:
    // The light grey of the drawings.
    static constexpr TColor DefaultFaceColor = TColor(192, 192, 192);

    TBtnBitmap(HINSTANCE module, TResId id, TColor faceColor = DefaultFaceColor);

    // Maps the face colour again, for a changed system colour.
    void MapColors();

private:
    TColor mapped_;
};

} // namespace OWL
