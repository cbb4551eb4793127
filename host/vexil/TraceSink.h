// The host's trace sink: with --trace each text becomes a "trace: <text>" line.
#pragma once

#include "framework/interfaces/KyrDebug.h"

class TraceSink : public IKYRTraceSink {
public:
    explicit TraceSink(bool print) : print_(print) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Trace(ZEL::IZELString* text) override;

private:
    LONG references_ = 1;
    bool print_;
};
