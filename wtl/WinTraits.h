// The creation styles a window class template gives its windows by default.
#pragma once

#include <windows.h>

namespace ATL {

template <DWORD Style = 0, DWORD ExStyle = 0> class CWinTraits {
public:
    // A style of 0 asked for at creation stands for the default.
    static DWORD GetWndStyle(DWORD style) { return style == 0 ? Style : style; }
    static DWORD GetWndExStyle(DWORD exStyle) { return exStyle == 0 ? ExStyle : exStyle; }
};

// A visible child that clips its siblings and children.
using CControlWinTraits = CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0>;

} // namespace ATL
