// The framework's document service: it makes the framework objects of document classes.
#pragma once

#include "framework/interfaces/KyrCustomDocuments.h"

namespace Kyr {

class DocumentService final : public IKYRDocumentService {
public:
    static DocumentService& Instance();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // A framework object of the class; the owner is not kept.
    HRESULT STDMETHODCALLTYPE Create(const GUID* classId, IUnknown* owner, LONG_PTR argument,
                                     IUnknown** object) override;

private:
    DocumentService() = default;
};

} // namespace Kyr
