// The class object of a file type that the host may import: the type's descriptor, a class object on the
// module's class-object list, and the import operation, which the concrete class supplies.
#pragma once

#include "framework/ClassObject.h"
#include "framework/interfaces/KyrClassObject.h"
#include "schedule/FileDescriptor.h"
#include "utility/ComExtension.h"

namespace HBXImportFile {

inline constexpr GUID ImportFileCLSID = KYR::MakeGuid("2b9e6f14-7c3a-4d85-a1f0-9e4b7d3c6a52");

// Answers IVexilFileImportClass (also for IUnknown), IKYRClassObject and IDocFileDescr, on the
// descriptor's count.
class ImportFileBase
    : public ZEL::ComExtension<
          KYRFileDesriptor,
          ZEL::InterfaceTable<ZEL::Interface<IVexilFileImportClass, IUnknown>,
                              ZEL::Interface<IKYRClassObject>, ZEL::Interface<IDocFileDescr>>,
          IKYRClassObject, IVexilFileImportClass>,
      public KYRClassObject {
public:
    // Value 1 is 1 and value 2 is 0. The object joins the front of the class-object list.
    ImportFileBase(KYRId messageClassId, const ZEL::String& extension, const ZEL::String& typeName);

    HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG* id) override;
    HRESULT STDMETHODCALLTYPE GetClassID(GUID* clsid) override;
    // The class name as the run-time type information gives it, such as "class Space::Name".
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE IsClassID(const GUID* clsid) override;

    IKYRClassObject* GetClassObject() override { return this; }

protected:
    ~ImportFileBase() override = default;
};

} // namespace HBXImportFile
