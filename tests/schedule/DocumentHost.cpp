#include "tests/schedule/DocumentHost.h"
#include "tests/support/HostClockReading.h"
#include "framework/FrameworkAccess.h"
#include "host/vexil/clock/ClockText.h"
#include "schedule/ClassIds.h"
#include "schedule/DocumentClass.h"
#include "utility/Time.h"

namespace {

using namespace VexilHorolan;

// Reaching the framework loads it; the document class is registered once for the test program.
HMODULE FrameworkWithDocumentClass() {
    static bool registered = [] {
        if (IKYRClassRegistry* registry = KYRGetClassRegistry())
            registry->RegisterClassObject(new DocumentClass);
        return true;
    }();
    (void)registered;
    return GetModuleHandleW(L"Kyr.dll");
}

} // namespace

DocumentHost::DocumentHost() {
    ULONGLONG start = 0;
    ParseClockText(L"2025-03-04 10:00:00", start);
    clock.UseVirtualTime(start);
    previousClock_ = ZEL::SetClockFunction(HostClockReading);
    services = std::make_unique<HostServices>(application, nullptr, profile, FrameworkWithDocumentClass());
}

DocumentHost::~DocumentHost() {
    services.reset();
    ZEL::SetClockFunction(previousClock_);
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile).c_str());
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
    horo->Release();
    return dynamic_cast<Document*>(horo);
}

void DocumentHost::Record(DataDocument* document, double seconds) {
    EXPECT_EQ(document->StartSampling(seconds), S_OK);
    clock.Run(seconds);
    EXPECT_FALSE(document->Sampling().Active());
}

std::vector<std::string> DocumentHost::Comments(DataDocument* document) {
    std::vector<std::string> texts;
    for (const DataComment& comment : document->Content().comments)
        texts.push_back(std::to_string(comment.record) + " " + std::to_string(comment.offset) + " " +
                        Utf8(comment.text));
    return texts;
}

std::wstring DocumentHost::Moment(double secondsAgo) {
    ZEL::Time time = ZEL::Time::Now();
    time -= secondsAgo;
    return std::wstring(time.FormatDate().c_str()) + L" " + time.FormatTimeOfDay().c_str();
}
