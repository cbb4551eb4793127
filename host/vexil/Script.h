// Scripted runs: one step a line, run on the host's GUI thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class MessageBoxAnswerer;

class Script {
public:
    using Step = std::function<bool(const std::vector<std::wstring>& arguments)>;

    explicit Script(MessageBoxAnswerer& answerer);

    void AddStep(const std::wstring& name, Step step) { steps_[name] = std::move(step); }

    // Loads the steps of a script file; false (with a message printed) when it cannot be read.
    bool Load(const std::wstring& path);
    // Runs every step in turn until the end, a failed step or "quit"; the result is the exit code.
    int Run();

    // Splits a line into words; double quotes group words and are removed.
    static std::vector<std::wstring> Words(const std::wstring& line);
    // "250ms", "5s", "2m", "1h", "3d" (a bare number is seconds); negative when the text is no duration.
    static double Seconds(const std::wstring& text);

private:
    bool RunFor(double seconds);

    MessageBoxAnswerer& answerer_;
    std::map<std::wstring, Step> steps_;
    std::vector<std::wstring> lines_;
    bool quit_ = false;
};
