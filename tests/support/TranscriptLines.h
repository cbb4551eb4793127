// Reading a host run's transcript in tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// The transcript's lines that start with the prefix, without their line ends.
inline std::vector<std::string> TranscriptLines(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    }
    return lines;
}
