// A GDI brush.
#pragma once

#include "owl/Color.h"
#include "owl/GdiObject.h"

namespace OWL {

class TBrush : public TGdiObject<HBRUSH> {
public:
    // The colour is read once here, so a brush made from a system colour does not follow later
    // changes of it.
    explicit TBrush(TColor color) : TGdiObject(CreateSolidBrush(color)) {}
    TBrush(HBRUSH handle, TAutoDelete autoDelete) : TGdiObject(handle, autoDelete) {}
};

} // namespace OWL
