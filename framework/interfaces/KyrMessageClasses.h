// Message-class objects: how a framework message is described to the host's scripting and help, and
// the host's describer objects and script interfaces that the descriptions are built with.
#pragma once

#include "framework/interfaces/KyrMessages.h"

#include <oaidl.h>

namespace ZEL {
struct IZELString;
}

struct IKYRSignature : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetNames(ZEL::IZELString* objectName, ZEL::IZELString* messageName) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddParameter(ZEL::IZELString* names, ZEL::IZELString* description,
                                                   LONG typeCode) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(ZEL::IZELString** text) = 0;
};
KYR_DECLARE_IID(IKYRSignature, "b3285654-a1a2-48d4-ac84-e41f535a1e8a");

struct IKYRParameterGroup : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetNames(ZEL::IZELString* names) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddElement(ZEL::IZELString* element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(ZEL::IZELString** text) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDefault(ZEL::IZELString** defaults) = 0;
};
KYR_DECLARE_IID(IKYRParameterGroup, "d802685a-d06e-4c87-bbda-aa8966786e40");

struct IKYRParameter : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetName(LONG reserved, ZEL::IZELString* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDescription(LONG reserved, ZEL::IZELString* description,
                                                     LONG typeCode) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(LONG reserved, ZEL::IZELString** text) = 0;
};
KYR_DECLARE_IID(IKYRParameter, "2c6c3e60-c460-4760-ae88-bac91a5f0f1b");

// The host's describer: takes texts and help lines and makes signatures, groups and parameters.
struct IKYRMessageDescriber : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddText(const wchar_t* text, LONG_PTR cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddHelpLine(const wchar_t* line, LONG_PTR cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSignature(LONG reserved, IKYRSignature** signature) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateParameterGroup(LONG reserved, IKYRParameterGroup** group) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateParameter(LONG reserved, IKYRParameter** parameter) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetObjectName(LONG reserved, ZEL::IZELString** name) = 0;
};
KYR_DECLARE_IID(IKYRMessageDescriber, "6577f3c7-e51c-4c05-8e64-c73b43f14de6");

// The view type that a message with flag 0x40 carries.
struct KYRViewType {
    ULONG id;
    ULONG reserved;
};
struct IKYRViewTypeData : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetValue(KYRViewType* value) = 0;
};
KYR_DECLARE_IID(IKYRViewTypeData, "c001d0ed-9989-4ca4-9d84-454468640b54");

// A framework message described to the host; every operation's first argument is not used.
struct IMsgIdMessageClassObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetMessageId(LONG reserved, ULONG* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMessageName(LONG reserved, BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCategory(LONG reserved, BSTR* category) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDescription(LONG reserved, ZEL::IZELString** description) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBoolA(LONG reserved, VARIANT_BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBoolB(LONG reserved, VARIANT_BOOL* value) = 0;
    // A message of the class from automation arguments.
    virtual HRESULT STDMETHODCALLTYPE CreateMessage(LONG reserved, DISPPARAMS* arguments,
                                                    IKYRMessage** message) = 0;
    virtual HRESULT STDMETHODCALLTYPE DescribeMessage(LONG reserved, IKYRMessage* message,
                                                      IKYRMessageDescriber* describer, LONG_PTR cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE Describe(LONG reserved, IKYRMessageDescriber* describer,
                                               LONG_PTR cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteHelp(LONG reserved, IKYRMessageDescriber* describer,
                                                LONG_PTR cookie) = 0;
};
KYR_DECLARE_IID(IMsgIdMessageClassObject, "1f5cac4b-95f6-432e-b269-b36c97209812");

// Script interfaces of the host.
struct IKYRScriptTextSource : IUnknown {
    // The expression or the script line.
    virtual HRESULT STDMETHODCALLTYPE GetSourceText(BSTR* text) = 0;
};
KYR_DECLARE_IID(IKYRScriptTextSource, "65ad5a3e-f275-4fb6-952a-c8645bb992f6");

struct IKYRScriptObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetLanguageName(BSTR* name) = 0;
};
KYR_DECLARE_IID(IKYRScriptObject, "069cab36-d647-40f0-8ad8-2aac809e3f16");

struct IKYRScriptDocument : IUnknown {
    // The whole script.
    virtual HRESULT STDMETHODCALLTYPE GetScriptText(BSTR* text) = 0;
    // The script's rendering of a value assigned to a name.
    virtual HRESULT STDMETHODCALLTYPE ResolveValue(LONG reserved, ZEL::IZELString* name,
                                                   ZEL::IZELString* value, ZEL::IZELString** resolved) = 0;
};
KYR_DECLARE_IID(IKYRScriptDocument, "27cd52ea-4465-4e5e-abee-2055cdc4707f");
