/*
 * Walks the registry by index up to a count read once at the start, passing over entries that fail
 * or are null.
 */
#include "host/vexil/ClassObjects.h"
#include "utility/ComRef.h"

void ForEachClassObject(IKYRClassRegistry* registry, const std::function<void(IKYRClassObject*)>& f) {
    ULONG count = 0;
    if (!registry || FAILED(registry->GetClassObjectCount(&count)))
        return;
    for (ULONG i = 0; i < count; ++i) {
        ZEL::ComRef<IKYRClassObject> object;
        if (SUCCEEDED(registry->GetClassObjectAt(i, object.Out())) && object)
            f(object.Get());
    }
}
