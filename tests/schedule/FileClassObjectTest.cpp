// The class object of schedule files: the file type it describes, its interfaces, its reference count
// and its announcements to the framework's debugging aids.
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/KyrDebug.h"
#include "schedule/ClassIds.h"
#include "schedule/HoroFileClassObj.h"
#include "tests/framework/TestObserver.h"
#include "utility/StringOutArg.h"

#include <gtest/gtest.h>

namespace {

using namespace VexilHorolan;

// Exercises the class object of schedule files through its COM interfaces, with no registry
// involved. Each test makes a fresh object, which starts at a reference count of 0, takes a
// reference before using it and gives it back at the end, so that the last Release deletes the
// object. Between those two calls a test reads the descriptor texts, the class identity, the
// answers to QueryInterface or the events that creation and deletion raise. The key given to the
// constructor is expected back from both GetMessageClassId calls.
constexpr ULONG Key = 0x00420002;

// Made as the registration entry makes it; the test hands none of them to a registry.
HoroFileClassObj* NewFileClass() {
    return new HoroFileClassObj(Key, HoroFileExtension(), HoroFileTypeName());
}

TEST(FileClassObject, DescribesTheScheduleFileType) {
    HoroFileClassObj* object = NewFileClass();
    object->AddRef();
    IDocFileDescr* descriptor = nullptr;
    ASSERT_EQ(object->QueryInterface(KYR::IidOf<IDocFileDescr>(), reinterpret_cast<void**>(&descriptor)),
              S_OK);
    ZEL::String extension, typeName;
    EXPECT_EQ(descriptor->GetExtension(ZEL::StringOut(extension)), S_OK);
    EXPECT_EQ(descriptor->GetTypeName(ZEL::StringOut(typeName)), S_OK);
    EXPECT_STREQ(extension.c_str(), L"zelhoro");
    EXPECT_STREQ(typeName.c_str(), L"Horolan Settings File");
    // A null out takes no reference of the object's texts.
    const auto references = [](const ZEL::String& text) {
        // Release returns the count after its decrement, so an AddRef and Release pair reads the
        // count without changing it: a count of 2 goes to 3 and comes back as 2.
        text.Interface()->AddRef();
        return text.Interface()->Release();
    };
    const ULONG extensionReferences = references(extension), typeNameReferences = references(typeName);
    EXPECT_EQ(descriptor->GetExtension(nullptr), E_POINTER);
    EXPECT_EQ(descriptor->GetTypeName(nullptr), E_POINTER);
    EXPECT_EQ(references(extension), extensionReferences);
    EXPECT_EQ(references(typeName), typeNameReferences);
    // The values start at 9 so that the expected 0 of the second one proves that the call wrote
    // it.
    ULONG value1 = 9, value2 = 9, key = 0;
    EXPECT_EQ(descriptor->GetValue1(&value1), S_OK);
    EXPECT_EQ(descriptor->GetValue2(&value2), S_OK);
    EXPECT_EQ(descriptor->GetMessageClassId(&key), S_OK);
    EXPECT_EQ(value1, 1u);
    EXPECT_EQ(value2, 0u);
    EXPECT_EQ(key, Key);
    // QueryInterface added a second reference, so releasing the descriptor leaves the 1 from the
    // AddRef above, and the next Release deletes the object.
    EXPECT_EQ(descriptor->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
}

TEST(FileClassObject, IsAClassObjectOfTheImportClass) {
    HoroFileClassObj* object = NewFileClass();
    IKYRClassObject* classObject = object;
    classObject->AddRef();
    BSTR name = nullptr;
    EXPECT_EQ(classObject->GetName(&name), S_OK);
    EXPECT_STREQ(name, L"class VexilHorolan::HoroFileClassObj");
    SysFreeString(name);
    GUID clsid{};
    EXPECT_EQ(classObject->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, HBXImportFile::ImportFileCLSID);
    // A copy at another address must still match, so the comparison has to go by the GUID's
    // content and not by its pointer.
    const GUID copy = HBXImportFile::ImportFileCLSID;
    EXPECT_EQ(classObject->IsClassID(&copy), S_OK);
    EXPECT_EQ(classObject->IsClassID(&DocumentCLSID), S_FALSE);
    EXPECT_EQ(classObject->IsClassID(nullptr), S_FALSE);
    ULONG key = 0;
    classObject->GetMessageClassId(&key);
    EXPECT_EQ(key, Key);
    EXPECT_EQ(object->ImportFile(1, 2, 3, 4), S_OK);
    EXPECT_EQ(object->ImportFile(0, 0, 0, 0), S_OK);
    classObject->Release();
}

TEST(FileClassObject, AnswersItsThreeInterfacesAndIUnknownAsTheImportClass) {
    HoroFileClassObj* object = NewFileClass();
    object->AddRef();
    const struct {
        GUID iid;
        void* expected;
    } cases[] = {
        {IID_IUnknown, static_cast<IVexilFileImportClass*>(object)},
        {KYR::IidOf<IVexilFileImportClass>(), static_cast<IVexilFileImportClass*>(object)},
        {KYR::IidOf<IKYRClassObject>(), static_cast<IKYRClassObject*>(object)},
        {KYR::IidOf<IDocFileDescr>(), static_cast<IDocFileDescr*>(object)},
        {KYR::IidOf<IObjInfo>(), nullptr},
        {KYR::IidOf<ICustomDocClass>(), nullptr},
    };
    for (const auto& c : cases) {
        // Starts out non-null so that a refused interface passes only if QueryInterface itself
        // sets the pointer to null.
        void* answered = reinterpret_cast<void*>(1);
        const HRESULT result = object->QueryInterface(c.iid, &answered);
        EXPECT_EQ(answered, c.expected);
        EXPECT_EQ(result, c.expected ? S_OK : E_NOINTERFACE);
        // Gives back the reference of a successful query; without this the final Release would not
        // return 0.
        if (answered)
            object->Release();
    }
    EXPECT_EQ(object->Release(), 0u);
}

TEST(FileClassObject, TheLastReleaseDeletesItAndTellsTheDebuggingAids) {
    IKYRObservable* events = ZELGetDebugService();
    ASSERT_NE(events, nullptr);
    TestObserver observer;
    // The observer must be listening before the object is made, or the creation event would be
    // missed.
    events->AddObserver(&observer, KYR::ObjectCreatedEvent, 0);
    events->AddObserver(&observer, KYR::ObjectDestroyedEvent, 0);
    HoroFileClassObj* object = NewFileClass();
    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(observer.Keys(), std::vector<ULONG>{KYR::ObjectCreatedEvent});
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(observer.Keys(), (std::vector<ULONG>{KYR::ObjectCreatedEvent, KYR::ObjectDestroyedEvent}));
    // The observer lives on the stack, so it is taken off the debug service, which outlives it,
    // before the test returns.
    events->RemoveObserver(&observer);
}

} // namespace
