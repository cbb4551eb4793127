// The base of an extension document kept in a compound file of its own: the host opens, saves and
// numbers it through its second interface, and the derived class reads and writes the storage.
#pragma once

#include "framework/KYRDocument.h"
#include "utility/ComExtension.h"

#include <objidl.h>

// Answers IKYRFileDocument first, then what the framework document answers.
class KYRFileDocument
    : public ZEL::ComExtension<KYRDocument,
                               ZEL::InterfaceTable<ZEL::Interface<IKYRFileDocument>, KYRDocument::Interfaces>,
                               IKYRFileDocument> {
public:
    using ComExtension::ComExtension;

    // Opens the file for reading and loads it; bit 0 of flags creates a missing file instead, empty.
    HRESULT STDMETHODCALLTYPE OpenFile(LPCOLESTR path, LONG reserved, ULONG flags) override;
    // Saves into the file at the path, opened for exclusive writing, and marks the document clean.
    HRESULT STDMETHODCALLTYPE SaveFile() override;
    HRESULT STDMETHODCALLTYPE SetNumberedTitle(LONG number) override;
    HRESULT STDMETHODCALLTYPE GetText(BSTR* text) override;

    // Makes the path the document's file and its title, and tells the site (0x80050001, with the host
    // document's link and the old path's characters).
    void SetPath(const ZEL::String& path);
    const ZEL::String& Path() const { return path_; }

protected:
    ~KYRFileDocument() override = default;

    // False when the storage could not be written or read.
    virtual bool SaveToStorage(IStorage* storage) = 0;
    virtual bool LoadFromStorage(IStorage* storage) = 0;

private:
    ZEL::String path_;
};
