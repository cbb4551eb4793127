// Replacing a file's contents so that a failure midway leaves the old file as it was.
#pragma once

#include "utility/String.h"

#include <string>

// Writes bytes to a new file in path's folder, then moves it over path. False when any step fails; the
// file at path is then unchanged and the new file is gone.
bool ReplaceFileWith(const ZEL::String& path, const std::string& bytes);
