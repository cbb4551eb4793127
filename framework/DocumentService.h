// The framework's document service, held by the module.
#pragma once

#include "framework/interfaces/KyrCustomDocuments.h"

class KYRDocumentService {
public:
    // The service with one reference that the module keeps until it unloads; null for good when the
    // first call found none.
    static IKYRDocumentService* Get();
};
