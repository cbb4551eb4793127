#include "framework/ChildDocument.h"
#include "framework/interfaces/HostRecordingHardware.h"

namespace {

// Keeps the bare pointer the host hands out; the sub-object lives as long as its host document.
template <class I> void Keep(I*& field) {
    if (field)
        field->Release();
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
    // The host's sub-objects, asked for in the host's order; those nothing here reads are let go at once.
    hostDocument_->GetDataSource(&hostDataSource_);
    Keep(hostDataSource_);
    IUnknown* part = nullptr;
    hostDocument_->GetPartB(&part);
    Drop(part);
    hostDocument_->GetChannelList(&hostChannelList_);
    Keep(hostChannelList_);
    hostDocument_->GetRecordingHardware(&hostRecordingHardware_);
    Keep(hostRecordingHardware_);
    part = nullptr;
    hostDocument_->GetPartC(&part);
    Drop(part);
    part = nullptr;
    hostDocument_->GetPartA(&part);
    Drop(part);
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
