// The document class through which the host creates one extension document per data document.
#pragma once

#include "schedule/NamedClassObject.h"

namespace VexilHorolan {

class DocumentClass : public NamedClassObject {
public:
    DocumentClass();
};

} // namespace VexilHorolan
