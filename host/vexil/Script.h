// Scripted runs: one step a line, run on the host's GUI thread. The step table is open: each part of
// the host adds the steps it serves.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class HostClock;
class MessageBoxAnswerer;

class Script {
public:
    // A step gets the words of its line, its name first; false makes the script stop with an error.
    using Step = std::function<bool(const std::vector<std::wstring>& words)>;

    Script(MessageBoxAnswerer& answerer, HostClock& clock);

    void AddStep(const std::wstring& name, Step step) { steps_[name] = std::move(step); }
    // "${name}" in a line is replaced by value before the line is split into words.
    void Define(const std::wstring& name, const std::wstring& value) { defines_[name] = value; }

    // Loads the steps of a script file; false (with a message printed) when it cannot be read.
    bool Load(const std::wstring& path);
    // Runs every step in turn until the end, a failed step or "quit"; the result is the exit code.
    int Run();

    // Splits a line into words; double quotes group words and are removed.
    static std::vector<std::wstring> Words(const std::wstring& line);
    // "250ms", "5s", "2m", "1h", "3d" (a bare number is seconds); negative when the text is no duration.
    static double Seconds(const std::wstring& text);

private:
    std::wstring Substitute(const std::wstring& line) const;

    MessageBoxAnswerer& answerer_;
    HostClock& clock_;
    std::map<std::wstring, Step> steps_;
    std::map<std::wstring, std::wstring> defines_;
    std::vector<std::wstring> lines_;
    bool quit_ = false;
};
