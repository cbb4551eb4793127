// Files beside the host executable.
#pragma once

#include <string>

// The full path of name in the folder of the running executable.
std::wstring BesideExecutable(const wchar_t* name);
