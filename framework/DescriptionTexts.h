// The parameter descriptions of message-class objects, and the signatures and help lines made of them.
//
// A description is a list of elements separated by ","; an element with commas of its own is written
// between "{{" and "}}". The elements are triples: a type name, the parameter names (";" standing for
// ","), and a description, which for the group types ("safearray", "rect") lists the group's elements.
#pragma once

#include "framework/interfaces/KyrMessageClasses.h"
#include "utility/String.h"

#include <vector>

namespace ZEL {
class MsgIdMessageClassObjectRootImpl;

// 2 "string", 3 "safearray", 4 "rect", 5 "bool", 0 any other name; the name is compared exactly.
LONG ParamTypeCode(const String& typeName);
} // namespace ZEL

// The elements of a text: a separator after an open marker that is not closed yet is part of the element.
std::vector<ZEL::String> SplitProtected(const ZEL::String& text, wchar_t separator, const wchar_t* open,
                                        const wchar_t* close);

// The signature of the object's message, handed to the describer's AddText; answers the last call made.
HRESULT BuildSignature(const ZEL::MsgIdMessageClassObjectRootImpl& object, const ZEL::String& description,
                       IKYRMessageDescriber* describer, LONG_PTR cookie);
// The same with a parameter object per simple parameter.
HRESULT BuildParameterSignature(const ZEL::MsgIdMessageClassObjectRootImpl& object,
                                const ZEL::String& description, IKYRMessageDescriber* describer,
                                LONG_PTR cookie);
// A group's elements handed to a group object, whose default text then replaces defaults.
HRESULT ExpandParameterGroup(IKYRMessageDescriber* describer, const ZEL::String& names, ZEL::String& defaults,
                             LONG_PTR cookie);
// The name, description and parameter lines, each handed to AddHelpLine; S_OK without name or describer.
HRESULT WriteHelpText(const ZEL::MsgIdMessageClassObjectRootImpl& object, const ZEL::String& description,
                      IKYRMessageDescriber* describer, LONG_PTR cookie);
