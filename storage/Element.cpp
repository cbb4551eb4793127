#include "storage/Element.h"

#include "storage/ElementNames.h"

namespace ZEL {

Element::Element(const wchar_t* name, DWORD type) : record() {
    CompoundFile::StoreName(record.name, name);
    record.type = type;
}

} // namespace ZEL
