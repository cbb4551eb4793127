// A procedure of a module, bound by name once, when the binding is built.
#pragma once

#include "owl/Module.h"

namespace OWL {

template <class Signature> class TModuleProc;

template <class R, class... A> class TModuleProc<R(A...)> {
public:
    using Pointer = R(WINAPI*)(A...);

    TModuleProc(const TModule& module, const char* name)
        : procedure_(reinterpret_cast<Pointer>(reinterpret_cast<void (*)()>(module.GetProcAddress(name)))) {}

    // False when the module or the procedure was missing; an unbound procedure is never called.
    bool IsBound() const { return procedure_ != nullptr; }

    // The procedure's answer, or failure when it is not bound.
    template <class F> R CallOr(F failure, A... arguments) const {
        if (!procedure_)
            return static_cast<R>(failure);
        return procedure_(arguments...);
    }
    // For a procedure without a result: calls it only when it is bound.
    void CallIfBound(A... arguments) const {
        if (procedure_)
            procedure_(arguments...);
    }

private:
    Pointer procedure_;
};

} // namespace OWL
