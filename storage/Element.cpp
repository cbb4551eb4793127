/*
 * Builds an element either fresh from a name and a type, or around a record that already exists.
 */
#include "storage/Element.h"

#include "storage/ElementNames.h"

namespace ZEL {

Element::Element(const wchar_t* name, DWORD type) : record() {
    CompoundFile::StoreName(record.name, name);
    record.type = type;
}

Element::Element(const CompoundFile::ElementRecord& from, DWORD mode) : record(from), openMode(mode) {}

} // namespace ZEL
