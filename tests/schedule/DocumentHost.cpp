/*
 * Sets up the surroundings in which tests make, record and inspect documents. The application and
 * its services are built once per process on first use and shared by the hosts that follow, while
 * the clock belongs to a single host. The constructor starts virtual time at a fixed moment and
 * puts its own clock function in place; the destructor closes the documents, gives the earlier
 * function back and removes the registry branch. The other methods work on documents made through
 * the shared services.
 */
#include "tests/schedule/DocumentHost.h"
#include "framework/FrameworkAccess.h"
#include "host/vexil/clock/ClockText.h"
#include "schedule/ClassIds.h"
#include "schedule/DocumentClass.h"
#include "tests/support/HostClockReading.h"
#include "utility/Time.h"

namespace {

using namespace VexilHorolan;

// The process id keeps test processes running side by side from sharing, and deleting, each
// other's registry branch.
const std::wstring& Profile() {
    static const std::wstring profile = L"HorolanDocumentTest" + std::to_wstring(GetCurrentProcessId());
    return profile;
}

Application& SharedApplication() {
    // Made with new and not deleted, so no destructor runs for it at process exit. The services,
    // which refer to it, are kept the same way.
    static Application* application = new Application;
    return *application;
}

// Reaching the framework loads it; the document class is registered before the first document is made.
HostServices& SharedServices() {
    static HostServices* services = [] {
        if (IKYRClassRegistry* registry = KYRGetClassRegistry())
            registry->RegisterClassObject(new DocumentClass);
        return new HostServices(SharedApplication(), nullptr, Profile(), GetModuleHandleW(L"Kyr.dll"));
    }();
    return *services;
}

} // namespace

DocumentHost::DocumentHost() : application(SharedApplication()), services(&SharedServices()) {
    ULONGLONG start = 0;
    ParseClockText(L"2025-03-04 10:00:00", start);
    // Virtual time is set before the clock function is exchanged, and a fixed start makes the
    // times in documents the same in each run.
    clock.UseVirtualTime(start);
    previousClock_ = ZEL::SetClockFunction(HostClockReading);
}

DocumentHost::~DocumentHost() {
    // Closed first, while the host's clock is still in place and the profile still exists.
    services->Documents().CloseAll();
    ZEL::SetClockFunction(previousClock_);
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + Profile()).c_str());
}

DataDocument* DocumentHost::NewDocument() {
    return services->Documents().New();
}

Document* DocumentHost::ExtensionOf(DataDocument* document) {
    IUnknown* extension = document->Extension(MsgIdClass<&DocumentCLSID, 0>::Get());
    IVexilHoroDoc* horo = nullptr;
    if (extension)
        extension->QueryInterface(KYR::IidOf<IVexilHoroDoc>(), reinterpret_cast<void**>(&horo));
    if (!horo)
        return nullptr;
    // QueryInterface added a reference, which is given back at once. The caller gets a borrowed
    // pointer that it must not release and that relies on the document keeping its extension; null
    // means there is no extension or it is of another kind.
    horo->Release();
    return dynamic_cast<Document*>(horo);
}

void DocumentHost::Record(DataDocument* document, double seconds) {
    EXPECT_EQ(document->StartSampling(seconds), S_OK);
    // Moves the virtual clock on by exactly the sampling time, after which sampling must have
    // ended by itself.
    clock.Run(seconds);
    EXPECT_FALSE(document->Sampling().Active());
}

// One text per comment in the form record, offset, words, with a space between. A comment hello at
// offset 5 of record 0 gives "0 5 hello".
std::vector<std::string> DocumentHost::Comments(DataDocument* document) {
    std::vector<std::string> texts;
    for (const DataComment& comment : document->Content().comments)
        texts.push_back(std::to_string(comment.record) + " " + std::to_string(comment.offset) + " " +
                        Utf8(comment.text));
    return texts;
}

// Counted back from the clock in force, so within a test it follows the host's virtual time. Date
// and time of day are both formatted after the subtraction, which keeps them matching when it
// crosses midnight.
std::wstring DocumentHost::Moment(double secondsAgo) {
    ZEL::Time time = ZEL::Time::Now();
    time -= secondsAgo;
    return std::wstring(time.FormatDate().c_str()) + L" " + time.FormatTimeOfDay().c_str();
}
