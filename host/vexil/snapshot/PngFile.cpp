/*
 * Writes a Picture to a PNG file and reads an image file back into one, using the Windows Imaging
 * Component. Both directions create their own factory and then a chain of objects, each made from
 * or fed by the one before. Every call goes through Failed, which turns a bad HRESULT into the
 * error text, and the first failure ends the work. The ComRef objects hold the interfaces, so
 * early returns need no cleanup code.
 */
#include "host/vexil/snapshot/PngFile.h"
#include "utility/ComRef.h"

#include <wincodec.h>

namespace {

// True for a failed call, with what failed and its code in error.
bool Failed(HRESULT hr, const char* what, std::string& error) {
    if (SUCCEEDED(hr))
        return false;
    char code[16];
    // The text takes 10 characters and a null, which fits in the 16.
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(hr));
    error = std::string(what) + " failed (" + code + ")";
    return true;
}

HRESULT CreateFactory(ZEL::ComRef<IWICImagingFactory>& factory) {
    // COM must already be initialized on the calling thread, or this fails.
    return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                            reinterpret_cast<void**>(factory.Out()));
}

} // namespace

bool WritePng(const Picture& picture, const std::wstring& path, std::string& error) {
    auto failed = [&error](HRESULT hr, const char* what) { return Failed(hr, what, error); };
    ZEL::ComRef<IWICImagingFactory> factory;
    if (failed(CreateFactory(factory), "starting the imaging component"))
        return false;
    const UINT width = static_cast<UINT>(picture.width), height = static_cast<UINT>(picture.height);
    ZEL::ComRef<IWICBitmap> source;
    // A row is width * 4 bytes with no padding, so bgrx must hold height such rows. The const_cast
    // is there for the parameter's type; the pixels are copied into the new bitmap.
    if (failed(factory->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGR, width * 4,
                                               static_cast<UINT>(picture.bgrx.size()),
                                               const_cast<BYTE*>(picture.bgrx.data()), source.Out()),
               "making the picture"))
        return false;
    ZEL::ComRef<IWICStream> stream;
    if (failed(factory->CreateStream(stream.Out()), "creating the file") ||
        failed(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE), "creating the file"))
        return false;
    ZEL::ComRef<IWICBitmapEncoder> encoder;
    ZEL::ComRef<IWICBitmapFrameEncode> frame;
    // The file gets three bytes a pixel, without the unused fourth. SetPixelFormat may write back
    // another format, so it needs a variable it can change.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    const char* encoding = "encoding the PNG";
    // The order matters: the encoder needs its stream before it makes a frame, the frame must be
    // initialized before size and format are set, and it is committed before the encoder, whose
    // Commit finishes the file. The && chain stops at the first failure, so error describes that
    // one.
    return !failed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out()), encoding) &&
           !failed(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), encoding) &&
           !failed(encoder->CreateNewFrame(frame.Out(), nullptr), encoding) &&
           !failed(frame->Initialize(nullptr), encoding) && !failed(frame->SetSize(width, height), encoding) &&
           !failed(frame->SetPixelFormat(&format), encoding) &&
           !failed(frame->WriteSource(source.Get(), nullptr), encoding) && !failed(frame->Commit(), encoding) &&
           !failed(encoder->Commit(), encoding);
}


bool ReadPng(const std::wstring& path, Picture& picture, std::string& error) {
    auto failed = [&error](HRESULT hr, const char* what) { return Failed(hr, what, error); };
    ZEL::ComRef<IWICImagingFactory> factory;
    ZEL::ComRef<IWICBitmapDecoder> decoder;
    ZEL::ComRef<IWICBitmapFrameDecode> frame;
    ZEL::ComRef<IWICFormatConverter> converter;
    const char* reading = "reading the picture";
    UINT width = 0, height = 0;
    // The decoder is chosen from the file's content, so other formats with an installed codec are
    // read too, but only their first frame. The converter brings whatever pixel format that frame
    // has to the four-byte layout of Picture.
    if (failed(CreateFactory(factory), "starting the imaging component") ||
        failed(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.Out()),
               "opening the picture") ||
        failed(decoder->GetFrame(0, frame.Out()), reading) || failed(frame->GetSize(&width, &height), reading) ||
        failed(factory->CreateFormatConverter(converter.Out()), reading) ||
        failed(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                     0.0, WICBitmapPaletteTypeCustom),
               reading))
        return false;
    // Up to here a failure leaves picture as it was. From here on its old contents are gone, so it
    // is to be used only when the result is true.
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    // Widening width first makes the whole product size_t. A 3 by 2 picture takes 24 bytes, in
    // rows of 12.
    picture.bgrx.assign(static_cast<size_t>(width) * height * 4, 0);
    return !failed(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(picture.bgrx.size()),
                                         picture.bgrx.data()),
                   reading);
}
