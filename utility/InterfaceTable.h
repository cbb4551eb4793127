// The interface table of a COM object: which interface ids it answers, and with which of its parts.
//
//     using Table = InterfaceTable<Interface<IDocument, IUnknown>, Interface<IObserver>, Base::Interfaces>;
//
// answers IDocument's id and IUnknown with the object as IDocument, IObserver's id with the object as
// IObserver, then whatever Base's table answers. The first row that holds an id wins.
#pragma once

#include "framework/interfaces/Guid.h"

namespace ZEL {

// Answers the ids of Ids with the object as Part (an interface, or a part of the object that carries
// one).
template <class Part, class... Ids> struct InterfaceAs {
    template <class Object> static void* Find(Object* object, REFIID iid) {
        if (((iid == KYR::IidOf<Ids>()) || ...))
            return static_cast<Part*>(object);
        return nullptr;
    }
};

// Answers I's own id and the ids of Also with the object as I.
template <class I, class... Also> struct Interface : InterfaceAs<I, I, Also...> {};

// The rows in order; a table may stand as a row of another.
template <class... Rows> struct InterfaceTable {
    // The object's interface for iid, without a reference; null when no row holds the id.
    template <class Object> static void* Find([[maybe_unused]] Object* object, [[maybe_unused]] REFIID iid) {
        void* found = nullptr;
        ((found = Rows::Find(object, iid)) || ...);
        return found;
    }
};

// Each interface by its own id, the first also as IUnknown.
template <class First, class... Others>
struct InterfacesOf : InterfaceTable<Interface<First, IUnknown>, Interface<Others>...> {};

} // namespace ZEL
