// A minimal COM root for one interface: it answers IUnknown and I, starts with InitialCount references,
// and the last Release deletes the object through its virtual destructor.
#pragma once

#include "utility/ComObject.h"

template <class I, LONG InitialCount>
using SimpleUnknownImp1 = ZEL::ComObject<ZEL::HeapLifetime<InitialCount>, ZEL::InterfacesOf<I>, I>;
