// A memory device context, compatible with another context or with the screen.
#pragma once

#include "owl/DC.h"

namespace OWL {

class TMemoryDC : public TDC {
public:
    TMemoryDC() : TDC(CreateCompatibleDC(nullptr)) {}
    explicit TMemoryDC(HDC compatible) : TDC(CreateCompatibleDC(compatible)) {}
    ~TMemoryDC() override {
        RestoreObjects();
        if (GetHandle())
            DeleteDC(GetHandle());
    }
};

} // namespace OWL
