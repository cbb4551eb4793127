// Paths of the host's files.
#pragma once

#include <string>

// The full path of name in the folder of the running executable.
std::wstring BesideExecutable(const wchar_t* name);
// path made absolute and canonical; path itself when that cannot be done.
std::wstring FullPath(const std::wstring& path);
