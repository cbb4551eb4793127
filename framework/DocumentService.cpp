#include "framework/DocumentService.h"
#include "framework/FrameworkAccess.h"
#include "utility/ComRef.h"

IKYRDocumentService* KYRDocumentService::Get() {
    // The module's reference, released when the module unloads.
    static ZEL::ComRef<IKYRDocumentService> held([] {
        IKYRDocumentService* service = KYRGetDocumentService();
        if (service)
            service->AddRef();
        return service;
    }());
    return held.Get();
}
