// What the tests read of a String's body besides its text.
#pragma once

#include "utility/String.h"

#include <string>

inline ZEL::StringRep* BodyOf(const ZEL::String& s) {
    return ZEL::StringRep::FromInterface(s.Interface());
}

inline LONG RefsOf(const ZEL::String& s) {
    return BodyOf(s)->Refs();
}

inline const ZEL::String& EmptyString() {
    static const ZEL::String empty;
    return empty;
}

inline bool SharesEmptyBody(const ZEL::String& s) {
    return s.c_str() == EmptyString().c_str();
}

// Every unit of the text, embedded NULs included.
inline std::wstring UnitsOf(const ZEL::String& s) {
    return std::wstring(s.c_str(), s.Length());
}
