// A GDI pen.
#pragma once

#include "owl/Color.h"
#include "owl/GdiObject.h"

namespace OWL {

// Creates a GDI pen, by default solid and one unit wide, or wraps an existing handle under the
// given TAutoDelete.
class TPen : public TGdiObject<HPEN> {
public:
    explicit TPen(TColor color, int width = 1, int style = PS_SOLID)
        : TGdiObject(CreatePen(style, width, color)) {}
    TPen(HPEN handle, TAutoDelete autoDelete) : TGdiObject(handle, autoDelete) {}
};

} // namespace OWL
