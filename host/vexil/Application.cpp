/*
 * Answers what modules ask of the host from values and pointers that the setters in the header put
 * in place. The modal calls alone change state here: they keep a depth that decides when the main
 * window is enabled.
 */
#include "host/vexil/Application.h"
#include "host/boxes/Utf8.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/com/HostText.h"
#include "host/vexil/com/OutArgs.h"
#include "host/vexil/documents/DocumentManager.h"
#include "host/vexil/settings/RegistrySettings.h"

void Application::Print(const std::string& line) const {
    // Without a printer the line is dropped, as calling an empty std::function would throw.
    if (print_)
        print_(line);
}

HRESULT STDMETHODCALLTYPE Application::GetMainWindow(HWND* window) {
    return HandOutValue(mainWindow_, window);
}

HRESULT STDMETHODCALLTYPE Application::GetDocumentManager(IKYRDocumentManager** manager) {
    return HandOut<IKYRDocumentManager>(documents_, manager);
}

HRESULT STDMETHODCALLTYPE Application::GetSettingsStore(IKYRSettingsStore** store) {
    return HandOut<IKYRSettingsStore>(settings_, store);
}

HRESULT STDMETHODCALLTYPE Application::GetApplicationSettings(IKYRApplicationSettings** settings) {
    return HandOut<IKYRApplicationSettings>(settings_, settings);
}

// Help is printed instead of opened.
HRESULT STDMETHODCALLTYPE Application::ShowHelp(ZEL::IZELString* topic, ZEL::IZELString* file) {
    return Guarded([&] {
        Print("help: " + Utf8(TextOf(topic)) + " " + Utf8(TextOf(file)));
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE Application::IsBusy(VARIANT_BOOL* busy) {
    return HandOutValue(VariantBool(busy_), busy);
}

HRESULT STDMETHODCALLTYPE Application::GetBusy(SHORT* busy) {
    // The type is spelled out because the conditional yields an int, which would not match the
    // SHORT pointer.
    return HandOutValue<SHORT>(busy_ ? 1 : 0, busy);
}

// The host object is the settings store, which also answers the application settings.
HRESULT STDMETHODCALLTYPE Application::GetHostObject(IUnknown** object) {
    return HandOut<IKYRSettingsStore>(settings_, reinterpret_cast<IKYRSettingsStore**>(object));
}

// The main window takes no input while a module's box or dialog is up.
HRESULT STDMETHODCALLTYPE Application::BeginModal(HWND) {
    // Calls nest: two BeginModal calls take the depth to 2 but disable the window once, and only
    // the second EndModal, going from 1 to 0, enables it again.
    if (modalDepth_++ == 0 && mainWindow_)
        EnableWindow(mainWindow_, FALSE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Application::EndModal() {
    // An EndModal without a BeginModal leaves the depth at 0 instead of driving it negative.
    if (modalDepth_ == 0)
        return S_FALSE;
    if (--modalDepth_ == 0 && mainWindow_)
        EnableWindow(mainWindow_, TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Application::QueryOption(LONG group, LONG option, VARIANT_BOOL* value) {
    auto set = options_.find({group, option});
    // The end test comes first, so an option that is not set answers true without reading through
    // the end iterator.
    return HandOutValue(VariantBool(set == options_.end() || set->second), value);
}

LONG STDMETHODCALLTYPE Application::AllowStartupNotice(LONG) {
    return allowNotice_ ? 1 : 0;
}
