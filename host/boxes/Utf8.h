// UTF-8 for the host's printed lines.
#pragma once

#include <string>

std::string Utf8(const std::wstring& text);
// UTF-8 on one line: line breaks are written as "\n".
std::string OneLine(const std::wstring& text);
