// Message-class objects: one framework message described to the host's scripting and help machinery,
// with its id, name, category, description and parameters, and the making of a message from automation
// arguments.
#pragma once

#include "framework/MessageData.h"
#include "framework/MessageIds.h"
#include "framework/interfaces/KyrMessageClasses.h"
#include "utility/ComObject.h"
#include "utility/String.h"

namespace ZEL {

class MsgIdMessageClassObjectRootImpl {
public:
    MsgIdMessageClassObjectRootImpl(KYRId id, const String& name, const String& category,
                                    const String& description, ULONG flags, const String& parameterText);
    virtual ~MsgIdMessageClassObjectRootImpl() = default;

    KYRId messageId;
    String messageName;
    String category;
    String description;
    // Given to the message service with every message the object makes.
    ULONG messageFlags;
    // The fixed parameter description; empty when the object describes its message's data instead.
    String parameterTemplate;
};

// A node of the module-wide list of linked class objects, newest first; nodes are never taken off.
class LinkedClassObject {
public:
    LinkedClassObject(const LinkedClassObject&) = delete;
    LinkedClassObject& operator=(const LinkedClassObject&) = delete;

    virtual IMsgIdMessageClassObject* GetClassObject() = 0;
    LinkedClassObject* Next() const { return next_; }
    static LinkedClassObject* First();

protected:
    LinkedClassObject();
    ~LinkedClassObject() = default;

private:
    LinkedClassObject* next_;
};

// Answers IMsgIdMessageClassObject (also as IUnknown). The objects are static: the count only counts.
template <int N>
class MsgIdMessageClassObjectRoot
    : public MsgIdMessageClassObjectRootImpl,
      public LinkedClassObject,
      public ComObject<OwnedLifetime<>, InterfacesOf<IMsgIdMessageClassObject>, IMsgIdMessageClassObject> {
public:
    // further is a value nothing reads.
    MsgIdMessageClassObjectRoot(KYRId id, const String& name, const String& category,
                                const String& description, ULONG flags, ULONG further,
                                const String& parameterText);

    IMsgIdMessageClassObject* GetClassObject() override { return this; }

    HRESULT STDMETHODCALLTYPE GetMessageId(LONG, ULONG* id) override;
    HRESULT STDMETHODCALLTYPE GetMessageName(LONG, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE GetCategory(LONG, BSTR* category) override;
    HRESULT STDMETHODCALLTYPE GetDescription(LONG, IZELString** text) override;
    HRESULT STDMETHODCALLTYPE GetBoolA(LONG, VARIANT_BOOL* value) override;
};

// The value object of one automation argument: a framework text value (the caller owns it).
void FnDefaultGetMessageValueObj(const VARIANT& argument, IUnknown** value);
// The text of a message's data for its signature: "KYRId,ViewType,<quoted id>" for a message that carries
// a view type (flag 0x40); empty otherwise.
void FnDefaultGetTextValueObj(IKYRMessage* message, String& text);

// The describing operations, over the message-id class of the described message.
template <class IdClass> class MsgIdMessageClassObject : public MsgIdMessageClassObjectRoot<0> {
public:
    MsgIdMessageClassObject(const String& name, const String& category, const String& description,
                            ULONG flags, ULONG further, const String& parameterText)
        : MsgIdMessageClassObjectRoot<0>(IdClass::Get(), name, category, description, flags, further,
                                         parameterText) {}

    HRESULT STDMETHODCALLTYPE GetBoolB(LONG reserved, VARIANT_BOOL* value) override {
        return GetBoolA(reserved, value);
    }
    HRESULT STDMETHODCALLTYPE CreateMessage(LONG, DISPPARAMS* arguments, IKYRMessage** message) override {
        return CreateClassMessage(*this, arguments, message);
    }
    HRESULT STDMETHODCALLTYPE DescribeMessage(LONG, IKYRMessage* message, IKYRMessageDescriber* describer,
                                              LONG_PTR cookie) override {
        return DescribeClassMessage(*this, message, describer, cookie);
    }
    HRESULT STDMETHODCALLTYPE Describe(LONG, IKYRMessageDescriber* describer, LONG_PTR cookie) override {
        return DescribeClass(*this, describer, cookie);
    }
    HRESULT STDMETHODCALLTYPE WriteHelp(LONG, IKYRMessageDescriber* describer, LONG_PTR cookie) override {
        return WriteClassHelp(*this, describer, cookie);
    }
};

// The bodies of the describing operations. A message made from one argument carries its value object as
// the first value, with the reference that goes with it, and 1 as the second.
HRESULT CreateClassMessage(const MsgIdMessageClassObjectRootImpl& object, DISPPARAMS* arguments,
                           IKYRMessage** message);
HRESULT DescribeClassMessage(const MsgIdMessageClassObjectRootImpl& object, IKYRMessage* message,
                             IKYRMessageDescriber* describer, LONG_PTR cookie);
HRESULT DescribeClass(const MsgIdMessageClassObjectRootImpl& object, IKYRMessageDescriber* describer,
                      LONG_PTR cookie);
HRESULT WriteClassHelp(const MsgIdMessageClassObjectRootImpl& object, IKYRMessageDescriber* describer,
                       LONG_PTR cookie);

} // namespace ZEL
