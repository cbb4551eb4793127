// A class object that tells the host its name and class id.
#pragma once

#include "framework/interfaces/KyrClassObject.h"

#include <string>

namespace VexilHorolan {

class NamedClassObject : public IKYRClassObject {
public:
    // Counted objects are deleted by the Release that reaches zero, so they must come from new;
    // Static ones outlast any count.
    enum class Lifetime { Static, Counted };

    NamedClassObject(const wchar_t* name, const GUID& clsid, ULONG messageClassId, Lifetime lifetime);
    NamedClassObject(const NamedClassObject&) = delete;
    NamedClassObject& operator=(const NamedClassObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetMessageClassId(ULONG* id) override;
    HRESULT STDMETHODCALLTYPE GetClassID(GUID* clsid) override;
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE IsClassID(const GUID* clsid) override;

protected:
    // Protected, so outside code cannot delete through this class and has to go through Release.
    virtual ~NamedClassObject() = default;

private:
    std::wstring name_;
    GUID clsid_;
    ULONG messageClassId_;
    Lifetime lifetime_;
    // Starts at 0, not 1: the creator holds no reference, and a Release without an earlier AddRef
    // gives -1, which deletes nothing.
    LONG references_ = 0;
};

} // namespace VexilHorolan
