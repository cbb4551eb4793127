// UTF-8 for the host's printed lines.
#pragma once

#include <string>

std::string Utf8(const std::wstring& text);
