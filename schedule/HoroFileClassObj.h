// The class object of schedule files (".zelhoro").
#pragma once

#include "framework/ClassObjectList.h"
#include "schedule/NamedClassObject.h"

#include <string>

namespace VexilHorolan {

class HoroFileClassObj : public NamedClassObject, public KYRClassObject {
public:
    HoroFileClassObj(const wchar_t* extension, const wchar_t* fileType, ULONG id);

    IKYRClassObject* GetClassObject() override { return this; }
    const std::wstring& Extension() const { return extension_; }
    const std::wstring& FileType() const { return fileType_; }

private:
    std::wstring extension_;
    std::wstring fileType_;
};

} // namespace VexilHorolan
