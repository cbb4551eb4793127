/*
 * Supplies the class-object side of an importable file type: it hands the descriptor data to
 * ComExtension, answers identity questions against one fixed CLSID and derives the name from the
 * concrete object's run-time type.
 */
#include "schedule/ImportFileBase.h"
#include "framework/OutValue.h"
#include "utility/String.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace HBXImportFile {

namespace {

ZEL::String ClassNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return ZEL::String((std::string("class ") + (status == 0 && plain ? plain.get() : type.name())).c_str());
}

} // namespace

ImportFileBase::ImportFileBase(KYRId messageClassId, const ZEL::String& extension,
                               const ZEL::String& typeName)
    : ComExtension(messageClassId, extension, typeName, 1, 0) {}

HRESULT STDMETHODCALLTYPE ImportFileBase::GetMessageClassId(ULONG* id) {
    return KYRFileDesriptor::GetMessageClassId(id);
}

HRESULT STDMETHODCALLTYPE ImportFileBase::GetClassID(GUID* clsid) {
    return HandOutValue(ImportFileCLSID, clsid);
}

HRESULT STDMETHODCALLTYPE ImportFileBase::GetName(BSTR* name) {
    if (!name)
        return E_POINTER;
    try {
        return ClassNameOf(typeid(*this)).ToBSTR(name);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE ImportFileBase::IsClassID(const GUID* clsid) {
    // S_FALSE passes SUCCEEDED, so callers must compare with S_OK; a null id also gives S_FALSE.
    return clsid && *clsid == ImportFileCLSID ? S_OK : S_FALSE;
}

} // namespace HBXImportFile
