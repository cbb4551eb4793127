// The host's trace sink: with --trace each text becomes a "trace: <text>" line.
#pragma once

#include "framework/interfaces/KyrDebug.h"
#include "utility/ComObject.h"

// The host owns the sink; counting only keeps COM's bookkeeping honest.
class TraceSink
    : public ZEL::ComObject<ZEL::OwnedLifetime<1>, ZEL::InterfacesOf<IKYRTraceSink>, IKYRTraceSink> {
public:
    explicit TraceSink(bool print) : print_(print) {}

    HRESULT STDMETHODCALLTYPE Trace(ZEL::IZELString* text) override;

private:
    bool print_;
};
