// The step that answers the extension's file dialogs and folder browsers.
#include "host/boxes/FileDialogAnswerer.h"
#include "host/boxes/Utf8.h"
#include "host/vexil/Script.h"
#include "host/vexil/script/ScriptSteps.h"
#include "host/vexil/script/StepWords.h"

#include <windows.h>

void AddFileDialogStep(Script& script, FileDialogAnswerer& answerer) {
    // answer-file PATH chooses PATH (made full) in the next dialog; answer-file cancel cancels it.
    script.AddStep(L"answer-file", [&answerer](const std::vector<std::wstring>& words) {
        if (words.size() != 2)
            return StepError("answer-file takes a path or cancel");
        if (words[1] == L"cancel") {
            answerer.Queue(L"");
            return true;
        }
        wchar_t full[MAX_PATH] = {};
        if (!GetFullPathNameW(words[1].c_str(), MAX_PATH, full, nullptr))
            return StepError("answer-file cannot use the path " + Utf8(words[1]));
        answerer.Queue(full);
        return true;
    });
}
