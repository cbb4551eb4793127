// The open documents as they were when the enumeration began; each is held until the enumerator goes,
// so documents can be closed during a walk.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"

#include <boost/container/small_vector.hpp>

class DocumentEnum final : public ZEL::HeapObject<IKYREnumDocuments> {
public:
    // The module walks the documents every second; as many as it works with are kept inside the
    // enumerator, which then is the walk's only allocation.
    using Documents = boost::container::small_vector<IHostDocumentView*, 8>;

    explicit DocumentEnum(const Documents& documents);

    HRESULT STDMETHODCALLTYPE Next(ULONG count, IHostDocumentView** document, ULONG* fetched) override;

private:
    ~DocumentEnum() override;

    Documents documents_;
    size_t next_ = 0;
};
