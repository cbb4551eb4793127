/*
 * Turns the words of a script step into documents, switches, numbers and key-value pairs. The
 * document lookups print their own error through StepError, while the Read functions report a bad
 * word only by returning false, so their caller has to print the message.
 */
#include "host/vexil/script/StepWords.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/documents/DocumentManager.h"

#include <cmath>
#include <cwchar>

DataDocument* NamedDocument(DocumentManager& documents, const std::wstring& name) {
    DataDocument* document = documents.Find(name);
    if (!document)
        StepError("no open document " + Utf8(name));
    return document;
}

DataDocument* StepDocument(DocumentManager& documents, const std::vector<std::wstring>& words, size_t least,
                           size_t most, const char* usage) {
    // least must be 2 or more, because words[1] is read once the count has passed.
    if (words.size() < least || words.size() > most) {
        StepError(std::string(usage));
        return nullptr;
    }
    return NamedDocument(documents, words[1]);
}

bool ReadSwitch(const std::wstring& word, bool& value) {
    for (const wchar_t* on : {L"on", L"yes", L"1"})
        if (_wcsicmp(word.c_str(), on) == 0)
            return value = true, true;
    for (const wchar_t* off : {L"off", L"no", L"0"})
        if (_wcsicmp(word.c_str(), off) == 0)
            return value = false, true;
    return false;
}

bool ReadInteger(const std::wstring& word, long long& value) {
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    // The base is chosen here rather than detected, so "010" is 10 and not octal 8, while "0x1F"
    // is 31.
    value = std::wcstoll(word.c_str(), &end, word.rfind(L"0x", 0) == 0 ? 16 : 10);
    return !word.empty() && end && !*end && errno == 0;
}

bool ReadNumber(const std::wstring& word, double& value) {
    wchar_t* end = nullptr;
    value = std::wcstod(word.c_str(), &end);
    // Trailing characters, as in "1.5x", are refused, and so are "inf", "nan" and values too large
    // for a double.
    return !word.empty() && end && !*end && std::isfinite(value);
}

bool ReadOption(const std::wstring& word, std::wstring& key, std::wstring& value) {
    size_t equals = word.find(L'=');
    if (equals == std::wstring::npos)
        return false;
    // Later equals signs stay in the value: "a=b=c" gives "a" and "b=c".
    key = word.substr(0, equals);
    value = word.substr(equals + 1);
    return true;
}

bool StepError(const std::string& text) {
    Transcript::Line("error: " + text);
    return false;
}
