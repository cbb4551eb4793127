// A describer of the test's own: it and the signatures, groups and parameters it makes write every call
// into one log, one line a call.
#pragma once

#include "framework/interfaces/KyrMessageClasses.h"
#include "framework/interfaces/ZELString.h"
#include "utility/String.h"

#include <string>
#include <vector>

// A null string is logged as (null), so it can be told from an empty one.
inline std::wstring LogText(ZEL::IZELString* text) {
    return text ? ZEL::String(text).c_str() : L"(null)";
}

// Common base of the fakes. The log is held by reference, so all objects made by one describer
// write into the same list and the order of calls across them can be checked. Release deletes
// nothing, as the objects are members of their describer.
template <class I> struct LoggingObject : I {
    std::vector<std::wstring>& log;
    explicit LoggingObject(std::vector<std::wstring>& l) : log(l) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Gives each GetText a fixed word, so that a later log line shows whose text was passed on:
    // AddText signature means the signature's text.
    HRESULT Answer(ZEL::IZELString** out, const wchar_t* text) {
        *out = ZEL::String(text).GetInterface();
        return S_OK;
    }
};

struct TestSignature : LoggingObject<IKYRSignature> {
    using LoggingObject::LoggingObject;
    HRESULT STDMETHODCALLTYPE SetNames(ZEL::IZELString* object, ZEL::IZELString* message) override {
        log.push_back(L"SetNames " + LogText(object) + L" " + LogText(message));
        // The unusual results in these fakes, 0x11 here and 0x22 to 0x55 below, differ from each
        // other and are success codes. A test can tell from the returned value which call it came
        // from, and the caller is not stopped by an error.
        return 0x11;
    }
    HRESULT STDMETHODCALLTYPE AddParameter(ZEL::IZELString* names, ZEL::IZELString* text,
                                           LONG code) override {
        log.push_back(L"AddParameter " + LogText(names) + L"|" + LogText(text) + L"|" +
                      std::to_wstring(code));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetText(ZEL::IZELString** text) override { return Answer(text, L"signature"); }
};

struct TestGroup : LoggingObject<IKYRParameterGroup> {
    using LoggingObject::LoggingObject;
    HRESULT STDMETHODCALLTYPE SetNames(ZEL::IZELString* names) override {
        log.push_back(L"Group " + LogText(names));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddElement(ZEL::IZELString* element) override {
        log.push_back(L"AddElement " + LogText(element));
        return 0x22;
    }
    HRESULT STDMETHODCALLTYPE GetText(ZEL::IZELString** text) override { return Answer(text, L"group"); }
    // Differs from GetText, so a test sees which of the group's two texts was used.
    HRESULT STDMETHODCALLTYPE GetDefault(ZEL::IZELString** text) override {
        return Answer(text, L"defaults");
    }
};

struct TestParameter : LoggingObject<IKYRParameter> {
    using LoggingObject::LoggingObject;
    // The leading number is left out of the log, here and in SetDescription.
    HRESULT STDMETHODCALLTYPE SetName(LONG, ZEL::IZELString* name) override {
        log.push_back(L"SetName " + LogText(name));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDescription(LONG, ZEL::IZELString* text, LONG code) override {
        log.push_back(L"SetDescription " + LogText(text) + L"|" + std::to_wstring(code));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetText(LONG, ZEL::IZELString** text) override {
        return Answer(text, L"parameter");
    }
};

// The describer owns the log and the one signature, group and parameter that it hands out, so
// repeated Create calls return the same object. The entries must be declared before the fakes that
// refer to them. A copy would still log into the original's list, so a describer should not be
// copied.
struct TestDescriber : LoggingObject<IKYRMessageDescriber> {
    std::vector<std::wstring> entries;
    std::wstring objectName = L"Host";
    TestSignature signature{entries};
    TestGroup group{entries};
    TestParameter parameter{entries};
    // The base is constructed before the entries, but it only binds its reference to them and does
    // not use them yet.
    TestDescriber() : LoggingObject(entries) {}

    HRESULT STDMETHODCALLTYPE AddText(const wchar_t* text, LONG_PTR cookie) override {
        // The cookie is logged behind a # so that the tests can see it passed through unchanged.
        log.push_back(L"AddText " + std::wstring(text) + L" #" + std::to_wstring(cookie));
        return 0x33;
    }
    HRESULT STDMETHODCALLTYPE AddHelpLine(const wchar_t* line, LONG_PTR) override {
        log.push_back(line);
        return 0x44;
    }
    HRESULT STDMETHODCALLTYPE CreateSignature(LONG, IKYRSignature** made) override {
        log.push_back(L"CreateSignature");
        *made = &signature;
        return S_OK;
    }
    // Making a group or a parameter is not logged, unlike making a signature; it shows only
    // through the calls made on the object.
    HRESULT STDMETHODCALLTYPE CreateParameterGroup(LONG, IKYRParameterGroup** made) override {
        *made = &group;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateParameter(LONG, IKYRParameter** made) override {
        *made = &parameter;
        return S_OK;
    }
    // Asking for the name is not logged. An empty objectName is handed out as a null string, and
    // the result is 0x55 either way.
    HRESULT STDMETHODCALLTYPE GetObjectName(LONG, ZEL::IZELString** name) override {
        *name = objectName.empty() ? nullptr : ZEL::String(objectName.c_str()).GetInterface();
        return 0x55;
    }
};
