/*
 * Returns short texts by value; the quoted one is looked up in the framework's message registry.
 */
#include "framework/AutomationText.h"

#include "framework/FrameworkAccess.h"
#include "framework/MessageIds.h"
#include "utility/StringOutArg.h"
#include "utility/StringStream.h"

namespace ZEL::Automation {

String KYRIdName() {
    return String(L"KYRId");
}

String QuotedValueText(const KYRId* id) {
    String text;
    // A null id skips the registry; without a registry or id the result is the two quotes alone.
    if (IKYRMessageRegistry* registry = id ? KYRGetMessageRegistry() : nullptr)
        registry->GetIdText(0, id->value, StringOut(text));
    ClassicOStringStream quoted;
    quoted << L'"' << text << L'"';
    return quoted.str();
}

String EmptyText() {
    return String();
}

} // namespace ZEL::Automation
