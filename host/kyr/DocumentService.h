// The framework's document service: it makes the framework objects of document classes.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrCustomDocuments.h"

namespace Kyr {

class DocumentService final : public ZEL::StaticObject<IKYRDocumentService> {
public:
    static DocumentService& Instance();

    // A framework object of the class; the owner is not kept.
    HRESULT STDMETHODCALLTYPE Create(const GUID* classId, IUnknown* owner, LONG_PTR argument,
                                     IUnknown** object) override;

private:
    DocumentService() = default;
};

} // namespace Kyr
