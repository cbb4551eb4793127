// The extension document of a Vexil data document: the framework document bound to the host document's
// own interface and to the host sub-objects the extension reads.
#pragma once

#include "framework/KYRDocument.h"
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

    // Further host sub-objects and second interfaces, without a reference, for derived classes.
    IUnknown* HostDataSourceAux() const { return hostDataSourceAux_; }
    IUnknown* HostPartA() const { return hostPartA_; }
    IUnknown* HostPartAAux() const { return hostPartAAux_; }
    IUnknown* HostPartC() const { return hostPartC_; }
    IUnknown* HostPartB() const { return hostPartB_; }

private:
    IHostDataDocument* hostDocument_ = nullptr; // one reference
    IUnknown* hostDataSourceAux_ = nullptr;
    IHostDataSource* hostDataSource_ = nullptr;
    IUnknown* hostPartA_ = nullptr;
    IUnknown* hostPartAAux_ = nullptr;
    IHostRecordingHardware* hostRecordingHardware_ = nullptr;
    IUnknown* hostPartC_ = nullptr;
    IHostChannelList* hostChannelList_ = nullptr;
    IUnknown* hostPartB_ = nullptr;
};
