// Texts that describe a host command for scripting and help.
#pragma once

#include "utility/String.h"

struct KYRId;

namespace ZEL::Automation {

// "KYRId", the type name of message ids.
String KYRIdName();
// The framework's text for the id, between double quotes.
String QuotedValueText(const KYRId* id);
String EmptyText();

} // namespace ZEL::Automation
