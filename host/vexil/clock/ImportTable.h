// Redirecting a loaded module's imported functions.
#pragma once

#include <windows.h>

#include <map>
#include <string>

// Replaces, in module's import address table, every import of a function named in replacements (from
// whatever library) by the given address. Returns the number of slots written.
int RedirectImports(HMODULE module, const std::map<std::string, void*>& replacements);
