// Scopes that receive an out-parameter into a String.
//
//     ZEL::String name;
//     object->GetName(ZEL::StringOut(name));   // ZEL::IZELString** out-parameter
//     object->GetTitle(ZEL::BstrOut(title));   // BSTR* out-parameter
//
// The String is whole again at the end of the full expression, also when an exception leaves the call, so
// neither the interface reference nor the BSTR the callee stored is leaked.
#pragma once

#include "utility/String.h"

#include <exception>

namespace ZEL {

template <class Slot, Slot* (String::*Begin)(), void (String::*End)()> class OutArgScope {
public:
    explicit OutArgScope(String& target)
        : target_(target), slot_((target.*Begin)()), exceptions_(std::uncaught_exceptions()) {}

    ~OutArgScope() noexcept(false) {
        if (std::uncaught_exceptions() == exceptions_) {
            (target_.*End)();
            return;
        }
        // Already unwinding: the String ends up whole (possibly empty) and the first exception goes on.
        try {
            (target_.*End)();
        } catch (...) {
        }
    }

    OutArgScope(const OutArgScope&) = delete;
    OutArgScope& operator=(const OutArgScope&) = delete;

    operator Slot*() const { return slot_; }

private:
    String& target_;
    Slot* slot_;
    int exceptions_;
};

using StringOut = OutArgScope<IZELString*, &String::OutArg, &String::EndOutArg>;
using BstrOut = OutArgScope<BSTR, &String::ClearForOutArg, &String::AdoptBSTR>;

} // namespace ZEL
