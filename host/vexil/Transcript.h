// The run's transcript on standard output: one event a line, in UTF-8.
#pragma once

#include "host/boxes/Utf8.h"

#include <string>

namespace Transcript {

void Line(const std::string& line);

} // namespace Transcript
