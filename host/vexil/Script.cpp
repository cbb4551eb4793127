#include "host/vexil/Script.h"
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/clock/HostClock.h"

#include <windows.h>

#include <cwchar>
#include <fstream>
#include <sstream>

Script::Script(MessageBoxAnswerer& answerer, HostClock& clock) : answerer_(answerer), clock_(clock) {
    steps_[L"quit"] = [this](const std::vector<std::wstring>&) {
        quit_ = true;
        return true;
    };
    steps_[L"answer"] = [this](const std::vector<std::wstring>& arguments) {
        int answer = arguments.size() == 2 ? MessageBoxAnswerer::AnswerFromWord(arguments[1]) : 0;
        if (answer)
            answerer_.Queue(answer);
        return answer != 0;
    };
    // The message loop runs and the clock advances; the end of the loop ends the script.
    steps_[L"run"] = [this](const std::vector<std::wstring>& arguments) {
        double seconds = arguments.size() == 2 ? Seconds(arguments[1]) : -1;
        if (seconds < 0)
            return false;
        if (!clock_.Run(seconds))
            quit_ = true;
        return true;
    };
}

bool Script::Load(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file) {
        Transcript::Line("error: the script " + Utf8(path) + " cannot be read");
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    std::string bytes = content.str();
    int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);

    std::wistringstream lines(text);
    for (std::wstring line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines_.push_back(line);
    }
    return true;
}

int Script::Run() {
    int number = 0;
    for (const std::wstring& line : lines_) {
        ++number;
        std::vector<std::wstring> words = Words(Substitute(line));
        if (words.empty() || words[0][0] == L'#')
            continue;
        Transcript::Line("> " + Utf8(line));
        auto step = steps_.find(words[0]);
        if (step == steps_.end()) {
            Transcript::Line("error: line " + std::to_string(number) + ": unknown step " + Utf8(words[0]));
            return 2;
        }
        if (!step->second(words)) {
            Transcript::Line("error: line " + std::to_string(number) + ": the step failed");
            return 1;
        }
        if (quit_)
            break;
    }
    return 0;
}

std::vector<std::wstring> Script::Words(const std::wstring& line) {
    std::vector<std::wstring> words;
    std::wstring word;
    bool quoted = false, inWord = false;
    for (wchar_t c : line) {
        if (c == L'"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == L' ' || c == L'\t')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

double Script::Seconds(const std::wstring& text) {
    wchar_t* end = nullptr;
    double value = std::wcstod(text.c_str(), &end);
    if (end == text.c_str() || value < 0)
        return -1;
    std::wstring unit = end;
    if (unit.empty() || unit == L"s")
        return value;
    if (unit == L"ms")
        return value / 1000;
    if (unit == L"m")
        return value * 60;
    if (unit == L"h")
        return value * 3600;
    if (unit == L"d")
        return value * 86400;
    return -1;
}

std::wstring Script::Substitute(const std::wstring& line) const {
    std::wstring out = line;
    for (const auto& [name, value] : defines_) {
        std::wstring token = L"${" + name + L"}";
        for (size_t at = out.find(token); at != std::wstring::npos; at = out.find(token, at + value.size()))
            out.replace(at, token.size(), value);
    }
    return out;
}
