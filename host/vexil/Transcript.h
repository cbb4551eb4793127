// The run's transcript on standard output: one event a line, in UTF-8.
#pragma once

#include <string>

namespace Transcript {

void Line(const std::string& line);
std::string Utf8(const std::wstring& text);

} // namespace Transcript
