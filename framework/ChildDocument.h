// The extension document of a Vexil data document: the framework document bound to the host document's
// own interface and to the host sub-objects the extension reads.
#pragma once

#include "framework/FrameworkDocument.h"
#include "framework/interfaces/HostDataDocument.h"

class VexilChildDocument : public KYRDocument {
public:
    // Binds the document to hostDocument's IHostDataDocument and fetches its data source, channel list
    // and recording hardware; a host document without that interface leaves them all null.
    VexilChildDocument(IUnknown* hostDocument, ICustomDocClass* owner, ULONG creationFlags);

    // Lets go of the host document.
    HRESULT STDMETHODCALLTYPE Close() override;

    // The host's objects, without a reference; all null after Close.
    IHostDataDocument* HostDocument() const { return hostDocument_; }
    IHostDataSource* HostDataSource() const { return hostDataSource_; }
    IHostRecordingHardware* HostRecordingHardware() const { return hostRecordingHardware_; }
    IHostChannelList* HostChannelList() const { return hostChannelList_; }

protected:
    ~VexilChildDocument() override;

private:
    IHostDataDocument* hostDocument_ = nullptr; // one reference
    IHostDataSource* hostDataSource_ = nullptr;
    IHostRecordingHardware* hostRecordingHardware_ = nullptr;
    IHostChannelList* hostChannelList_ = nullptr;
};
