/*
 * Keeps the list of message-class objects, answers their simple getters, and holds the shared
 * bodies that make, describe and explain a message. The class template in the header forwards its
 * calls to these free functions and passes itself as the object, so one body serves every id
 * class. Creation turns an automation argument into a value object and hands it to the message
 * service. Description goes the other way, from the message's data to text that is passed to a
 * describer. The functions with a try block turn exceptions into result codes, because their
 * callers are COM methods.
 */
#include "framework/MessageClassObject.h"
#include "framework/DescriptionTexts.h"
#include "framework/FrameworkAccess.h"
#include "framework/OutValue.h"
#include "framework/interfaces/ZELString.h"
#include "framework/AutomationText.h"
#include "utility/Variant.h"
#include "framework/VariantText.h"
#include "utility/XZEL.h"

namespace ZEL {

namespace {
// Zero-initialised before any constructor runs, so static class objects can link themselves in
// whatever order their files are initialised.
LinkedClassObject* linkedHead;

// Flag 0x40 of a message: it carries a view type.
constexpr ULONG ViewTypeFlag = 0x40;
} // namespace

MsgIdMessageClassObjectRootImpl::MsgIdMessageClassObjectRootImpl(KYRId id, const String& name,
                                                                 const String& categoryText,
                                                                 const String& descriptionText, ULONG flags,
                                                                 const String& parameterText)
    : messageId(id), messageName(name), category(categoryText), description(descriptionText),
      messageFlags(flags), parameterTemplate(parameterText) {}

// Pushes the new node at the front: after A and then B are constructed, First() gives B, B's
// Next() gives A, and A's gives null.
LinkedClassObject::LinkedClassObject() : next_(linkedHead) {
    linkedHead = this;
}

LinkedClassObject* LinkedClassObject::First() {
    return linkedHead;
}

template <int N>
MsgIdMessageClassObjectRoot<N>::MsgIdMessageClassObjectRoot(KYRId id, const String& name,
                                                            const String& category, const String& description,
                                                            ULONG flags, ULONG, const String& parameterText)
    : MsgIdMessageClassObjectRootImpl(id, name, category, description, flags, parameterText) {}

template <int N> HRESULT STDMETHODCALLTYPE MsgIdMessageClassObjectRoot<N>::GetMessageId(LONG, ULONG* id) {
    return HandOutValue(messageId, id);
}

template <int N> HRESULT STDMETHODCALLTYPE MsgIdMessageClassObjectRoot<N>::GetMessageName(LONG, BSTR* name) {
    if (!name)
        return E_POINTER;
    return messageName.ToBSTR(name);
}

template <int N> HRESULT STDMETHODCALLTYPE MsgIdMessageClassObjectRoot<N>::GetCategory(LONG, BSTR* text) {
    if (!text)
        return E_POINTER;
    return category.ToBSTR(text);
}

template <int N>
HRESULT STDMETHODCALLTYPE MsgIdMessageClassObjectRoot<N>::GetDescription(LONG, IZELString** text) {
    return HandOutString(description, text);
}

// True for each class object; GetBoolB in the derived template forwards here, so changing this
// answer changes both.
template <int N>
HRESULT STDMETHODCALLTYPE MsgIdMessageClassObjectRoot<N>::GetBoolA(LONG, VARIANT_BOOL* value) {
    return HandOutValue(VARIANT_TRUE, value);
}

// The member bodies above are visible only in this file, so this instantiation supplies them to
// the classes derived from root 0. Another N would need its own line here.
template class MsgIdMessageClassObjectRoot<0>;

void FnDefaultGetMessageValueObj(const VARIANT& argument, IUnknown** value) {
    MakeTextValueFromVariant(argument, value);
}

// Appends to text and never clears it, so a caller's earlier content stays, separated by a comma.
// A message without the flag, or one that does not answer IKYRViewTypeData, leaves text as it was.
void FnDefaultGetTextValueObj(IKYRMessage* message, String& text) {
    const void* data = nullptr;
    message->GetData(&data);
    ULONG flags = 0;
    message->GetFlags(&flags);
    if (!(flags & ViewTypeFlag))
        return;
    IKYRViewTypeData* viewType = nullptr;
    message->QueryInterface(KYR::IidOf<IKYRViewTypeData>(), reinterpret_cast<void**>(&viewType));
    if (!viewType)
        return;
    KYRViewType value{};
    viewType->GetValue(&value);
    viewType->Release();
    KYRId id(value.id);
    if (!text.IsEmpty())
        text.Append(L",");
    text.Append(Automation::KYRIdName()).Append(L",ViewType,").Append(Automation::QuotedValueText(&id));
}

// S_OK alone does not prove that a message exists: when no service is reachable, *message stays
// null, so callers must test the pointer too.
HRESULT CreateClassMessage(const MsgIdMessageClassObjectRootImpl& object, DISPPARAMS* arguments,
                           IKYRMessage** message) {
    if (!message)
        return E_POINTER;
    *message = nullptr;
    // Accepts no argument or one positional argument; two arguments, or a single named one, are
    // refused before anything is allocated.
    if (!arguments || arguments->cNamedArgs != 0 || arguments->cArgs > 1)
        return DISP_E_BADPARAMCOUNT;
    try {
        IUnknown* value = nullptr;
        if (arguments->cArgs == 1) {
            Variant argument(arguments->rgvarg[0]);
            FnDefaultGetMessageValueObj(argument, &value);
        }
        IKYRMessageService* service = KYRGetMessageService();
        // The value object travels as a plain integer, so its reference passes to the message
        // along with it. The 1 or 0 after it tells whether there is such an object.
        if (service)
            service->CreateMessage(object.messageId, object.messageFlags, reinterpret_cast<LONG_PTR>(value),
                                   value ? 1 : 0, 0, nullptr, message);
        // No message took over the reference, so it is dropped here; releasing it after a
        // successful creation would take away the message's own.
        if (!*message && value)
            value->Release();
        return S_OK;
    } catch (const XZEL& error) {
        // Must stay ahead of the catch-all, which would replace the specific error code with
        // E_FAIL.
        return static_cast<HRESULT>(error.Code());
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT DescribeClassMessage(const MsgIdMessageClassObjectRootImpl& object, IKYRMessage* message,
                             IKYRMessageDescriber* describer, LONG_PTR cookie) {
    if (!describer)
        return E_FAIL;
    try {
        String dataText;
        if (message)
            FnDefaultGetTextValueObj(message, dataText);
        return BuildSignature(object, dataText, describer, cookie);
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT DescribeClass(const MsgIdMessageClassObjectRootImpl& object, IKYRMessageDescriber* describer,
                      LONG_PTR cookie) {
    if (!describer)
        return E_FAIL;
    // A fixed template wins over generated text; without one, the signature is built with no
    // message and therefore with an empty data text.
    if (!object.parameterTemplate.IsEmpty())
        return describer->AddText(object.parameterTemplate.c_str(), cookie);
    return DescribeClassMessage(object, nullptr, describer, cookie);
}

HRESULT WriteClassHelp(const MsgIdMessageClassObjectRootImpl& object, IKYRMessageDescriber* describer,
                       LONG_PTR cookie) {
    try {
        return WriteHelpText(object, String(), describer, cookie);
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace ZEL
