#include "framework/VexilChildDocument.h"
#include "framework/interfaces/HostRecordingHardware.h"

namespace {

// Keeps the bare pointer the host hands out; the sub-object lives as long as its host document.
template <class I> void Keep(I*& field) {
    if (field)
        field->Release();
}

// The object's interface I, kept as a bare pointer like the sub-objects themselves.
template <class I> void KeepInterface(IUnknown* object, IUnknown*& field) {
    if (object && SUCCEEDED(object->QueryInterface(KYR::IidOf<I>(), reinterpret_cast<void**>(&field))))
        Keep(field);
    else
        field = nullptr;
}

void Drop(IUnknown* object) {
    if (object)
        object->Release();
}

} // namespace

VexilChildDocument::VexilChildDocument(IUnknown* hostDocument, ICustomDocClass* owner, ULONG creationFlags)
    : KYRDocument(hostDocument, owner, creationFlags) {
    if (hostDocument)
        hostDocument->QueryInterface(KYR::IidOf<IHostDataDocument>(),
                                     reinterpret_cast<void**>(&hostDocument_));
    if (!hostDocument_)
        return;
    // The host's sub-objects, asked for in the host's order.
    hostDocument_->GetDataSource(&hostDataSource_);
    Keep(hostDataSource_);
    IUnknown* partB = nullptr;
    hostDocument_->GetPartB(&partB);
    KeepInterface<IHostPartB>(partB, hostPartB_);
    Drop(partB);
    hostDocument_->GetChannelList(&hostChannelList_);
    Keep(hostChannelList_);
    hostDocument_->GetRecordingHardware(&hostRecordingHardware_);
    Keep(hostRecordingHardware_);
    hostDocument_->GetPartC(&hostPartC_);
    Keep(hostPartC_);
    hostDocument_->GetPartA(&hostPartA_);
    Keep(hostPartA_);
    KeepInterface<IHostPartAAux>(hostPartA_, hostPartAAux_);
    KeepInterface<IHostDataSourceAux>(hostDataSource_, hostDataSourceAux_);
}

VexilChildDocument::~VexilChildDocument() {
    if (hostDocument_)
        hostDocument_->Release();
}

HRESULT STDMETHODCALLTYPE VexilChildDocument::Close() {
    if (hostDocument_)
        hostDocument_->Release();
    hostDocument_ = nullptr;
    // The sub-objects live only as long as the host document: nothing of it is kept.
    hostDataSource_ = nullptr;
    hostRecordingHardware_ = nullptr;
    hostChannelList_ = nullptr;
    return S_OK;
}
