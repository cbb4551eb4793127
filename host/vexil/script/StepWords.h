// Reading the words of a script step.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class DataDocument;
class DocumentManager;

// The open document a word names (title or number); prints an error and gives null when none.
DataDocument* NamedDocument(DocumentManager& documents, const std::wstring& name);
// The document named by the step's second word, when the step has from least to most words; otherwise
// prints usage (or the unknown name) and gives null.
DataDocument* StepDocument(DocumentManager& documents, const std::vector<std::wstring>& words, size_t least,
                           size_t most, const char* usage);
// "on"/"off", "yes"/"no", "1"/"0"; false when the word is none of them.
bool ReadSwitch(const std::wstring& word, bool& value);
// A whole decimal number, or a hexadecimal one after "0x".
bool ReadInteger(const std::wstring& word, long long& value);
bool ReadNumber(const std::wstring& word, double& value);
// "key=value" split at the first "="; false without one.
bool ReadOption(const std::wstring& word, std::wstring& key, std::wstring& value);
// Prints "error: <text>" and gives false, for a step to return.
bool StepError(const std::string& text);
