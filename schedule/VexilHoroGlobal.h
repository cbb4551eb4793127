// The global schedule object: one static instance that announces itself to the host as a class object.
#pragma once

#include "framework/ClassObjectList.h"
#include "schedule/NamedClassObject.h"

namespace VexilHorolan {

class VexilHoroGlobal : public NamedClassObject, public KYRClassObject {
public:
    VexilHoroGlobal();

    IKYRClassObject* GetClassObject() override { return this; }
};

extern VexilHoroGlobal theGlobal;

} // namespace VexilHorolan
