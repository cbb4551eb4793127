#include "host/vexil/snapshot/PngFile.h"
#include "host/vexil/com/Held.h"

#include <wincodec.h>

namespace {

// True for a failed call, with what failed and its code in error.
bool Failed(HRESULT hr, const char* what, std::string& error) {
    if (SUCCEEDED(hr))
        return false;
    char code[16];
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(hr));
    error = std::string(what) + " failed (" + code + ")";
    return true;
}

HRESULT CreateFactory(Held<IWICImagingFactory>& factory) {
    return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                            reinterpret_cast<void**>(&factory));
}

} // namespace

bool WritePng(const Picture& picture, const std::wstring& path, std::string& error) {
    auto failed = [&error](HRESULT hr, const char* what) { return Failed(hr, what, error); };
    Held<IWICImagingFactory> factory;
    if (failed(CreateFactory(factory), "starting the imaging component"))
        return false;
    const UINT width = static_cast<UINT>(picture.width), height = static_cast<UINT>(picture.height);
    Held<IWICBitmap> source;
    if (failed(factory->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGR, width * 4,
                                               static_cast<UINT>(picture.bgrx.size()),
                                               const_cast<BYTE*>(picture.bgrx.data()), &source),
               "making the picture"))
        return false;
    Held<IWICStream> stream;
    if (failed(factory->CreateStream(&stream), "creating the file") ||
        failed(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE), "creating the file"))
        return false;
    Held<IWICBitmapEncoder> encoder;
    Held<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    const char* encoding = "encoding the PNG";
    return !failed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), encoding) &&
           !failed(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), encoding) &&
           !failed(encoder->CreateNewFrame(&frame, nullptr), encoding) &&
           !failed(frame->Initialize(nullptr), encoding) && !failed(frame->SetSize(width, height), encoding) &&
           !failed(frame->SetPixelFormat(&format), encoding) &&
           !failed(frame->WriteSource(source.get(), nullptr), encoding) && !failed(frame->Commit(), encoding) &&
           !failed(encoder->Commit(), encoding);
}


bool ReadPng(const std::wstring& path, Picture& picture, std::string& error) {
    auto failed = [&error](HRESULT hr, const char* what) { return Failed(hr, what, error); };
    Held<IWICImagingFactory> factory;
    Held<IWICBitmapDecoder> decoder;
    Held<IWICBitmapFrameDecode> frame;
    Held<IWICFormatConverter> converter;
    const char* reading = "reading the picture";
    UINT width = 0, height = 0;
    if (failed(CreateFactory(factory), "starting the imaging component") ||
        failed(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder),
               "opening the picture") ||
        failed(decoder->GetFrame(0, &frame), reading) || failed(frame->GetSize(&width, &height), reading) ||
        failed(factory->CreateFormatConverter(&converter), reading) ||
        failed(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                     0.0, WICBitmapPaletteTypeCustom),
               reading))
        return false;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.bgrx.assign(static_cast<size_t>(width) * height * 4, 0);
    return !failed(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(picture.bgrx.size()),
                                         picture.bgrx.data()),
                   reading);
}
