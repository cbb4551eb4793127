// The open documents as they were when the enumeration began; each is held until the enumerator goes,
// so documents can be closed during a walk.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"

#include <vector>

class DocumentEnum final : public ZEL::HeapObject<IKYREnumDocuments> {
public:
    explicit DocumentEnum(std::vector<IHostDocumentView*> documents);

    HRESULT STDMETHODCALLTYPE Next(ULONG count, IHostDocumentView** document, ULONG* fetched) override;

private:
    ~DocumentEnum() override;

    std::vector<IHostDocumentView*> documents_;
    size_t next_ = 0;
};
