#include "framework/DocumentService.h"
#include "framework/FrameworkAccess.h"

namespace {

// Releases the module's reference when the module unloads.
struct HeldService {
    IKYRDocumentService* service;
    ~HeldService() {
        if (service)
            service->Release();
    }
};

} // namespace

IKYRDocumentService* KYRDocumentService::Get() {
    static HeldService held{[] {
        IKYRDocumentService* service = KYRGetDocumentService();
        if (service)
            service->AddRef();
        return service;
    }()};
    return held.service;
}
