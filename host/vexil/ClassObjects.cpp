#include "host/vexil/ClassObjects.h"
#include "host/vexil/com/Held.h"

void ForEachClassObject(IKYRClassRegistry* registry, const std::function<void(IKYRClassObject*)>& f) {
    ULONG count = 0;
    if (!registry || FAILED(registry->GetClassObjectCount(&count)))
        return;
    for (ULONG i = 0; i < count; ++i) {
        Held<IKYRClassObject> object;
        if (SUCCEEDED(registry->GetClassObjectAt(i, &object)) && object)
            f(object.get());
    }
}
