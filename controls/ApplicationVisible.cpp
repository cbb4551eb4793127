/*
 * Answers whether the host application is shown by reading a boolean from its settings. The first
 * call goes from the application object through its host object to the settings interface, and the
 * holder keeps that pointer for later calls. A failure on the way, an exception included, ends in
 * true, so callers treat the application as visible unless the settings say otherwise.
 */
#include "controls/ApplicationVisible.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/KyrApplicationSettings.h"
#include "utility/String.h"

namespace {

const ZEL::String VisibleKey(L"zel\\application\\visible");
const ZEL::String NotifyIconSettingKey(L"zel\\application\\notifyicon");
const ZEL::String NoMonitorModeSettingKey(L"zel\\application\\nomonitormode");

// The host's settings object, held until the module unloads.
class SettingsHolder {
public:
    ~SettingsHolder() {
        if (settings_)
            settings_->Release();
    }
    IKYRApplicationSettings* Get() {
        if (!settings_)
            settings_ = Obtain();
        return settings_;
    }

private:
    static IKYRApplicationSettings* Obtain() {
        IKYRApplication* application = KYRGetApplication();
        if (!application)
            return nullptr;
        IUnknown* host = nullptr;
        if (FAILED(application->GetHostObject(&host)) || !host)
            return nullptr;
        IKYRApplicationSettings* settings = nullptr;
        // The query takes a reference of its own on success, so the host object can be released
        // right after it.
        host->QueryInterface(KYR::IidOf<IKYRApplicationSettings>(), reinterpret_cast<void**>(&settings));
        host->Release();
        return settings;
    }

    IKYRApplicationSettings* settings_ = nullptr;
};

SettingsHolder holder;

} // namespace

bool IsApplicationVisible() {
    try {
        IKYRApplicationSettings* settings = holder.Get();
        if (!settings)
            return true;
        // Preset so that a call which stores nothing counts as visible.
        bool visible = true;
        settings->GetBool(VisibleKey.Interface(), &visible);
        return visible;
    } catch (...) {
        return true;
    }
}

const ZEL::String& NotifyIconKey() {
    return NotifyIconSettingKey;
}

const ZEL::String& NoMonitorModeKey() {
    return NoMonitorModeSettingKey;
}
