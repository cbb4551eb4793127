/*
 * Reads the arguments from left to right into a CommandLine and stops at the first error, leaving
 * the fields parsed so far in place. The caller must therefore look at error before using anything
 * else.
 */
#include "host/vexil/CommandLine.h"
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/vexil/Script.h"

CommandLine CommandLine::Parse(int argc, wchar_t** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        // Takes the next argument and moves i past it, so that the loop does not read it again as
        // an option. At the end of the list it sets error instead, and the later checks test
        // error.empty() to keep that message.
        auto value = [&]() -> std::wstring {
            if (i + 1 >= argc) {
                line.error = arg + L" needs a value";
                return {};
            }
            return argv[++i];
        };
        if (arg == L"--script") {
            line.script = value();
        } else if (arg == L"--clock") {
            std::wstring clock = value();
            line.virtualClock = clock == L"virtual";
            if (clock != L"virtual" && clock != L"real" && line.error.empty())
                line.error = L"--clock takes real or virtual";
        } else if (arg == L"--profile") {
            line.profile = value();
        } else if (arg == L"--pace") {
            std::wstring pace = value();
            line.paceSeconds = Script::Seconds(pace);
            if (line.paceSeconds < 0 && line.error.empty())
                line.error = L"--pace takes a duration";
        } else if (arg == L"--define") {
            std::wstring definition = value();
            // The split is at the first equals sign: A=B=C defines A as B=C, A= gives an empty
            // value, and =B is refused because the name is empty.
            size_t equals = definition.find(L'=');
            if (equals == std::wstring::npos || equals == 0) {
                if (line.error.empty())
                    line.error = L"--define takes NAME=VALUE";
            } else {
                line.defines.emplace_back(definition.substr(0, equals), definition.substr(equals + 1));
            }
        } else if (arg == L"--answer") {
            std::wstring word = value();
            int answer = MessageBoxAnswerer::AnswerFromWord(word);
            if (!answer && line.error.empty())
                line.error = L"unknown answer " + word;
            line.answers.push_back(answer);
        } else if (arg == L"--trace") {
            line.trace = true;
        } else if (arg == L"--decline-registration") {
            line.declineRegistration = true;
        } else if (arg == L"--decline-notice") {
            // This test has to follow the known options, since it matches whatever starts with two
            // dashes; an argument with a single dash is taken as a file.
            line.declineNotice = true;
        } else if (arg.rfind(L"--", 0) == 0) {
            line.error = L"unknown option " + arg;
        } else {
            line.files.push_back(arg);
        }
        if (!line.error.empty())
            break;
    }
    return line;
}
