// The snapshot step: a PNG of the extension's topmost window, or of one of its controls.
#include "host/vexil/Script.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/script/ExtensionWindows.h"
#include "host/vexil/script/ScriptSteps.h"
#include "host/vexil/script/StepWords.h"
#include "host/vexil/snapshot/WindowSnapshot.h"

void AddSnapshotStep(Script& script, HMODULE extension) {
    script.AddStep(L"snapshot", [extension](const std::vector<std::wstring>& words) {
        std::vector<int> ids;
        // The size tests come first so that words[2] is read only when it exists. A path that
        // parses holds at least one id, so from here on empty ids mean that no control was named.
        if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && !ReadControlPath(words[2], ids)))
            return StepError("snapshot takes a file and a control id or none");
        // Passing false lets disabled windows match as well, such as one waiting behind a modal
        // dialog.
        HWND window = ids.empty() ? TopExtensionWindow(extension) : FindControl(extension, ids, false);
        if (!window)
            return StepError(ids.empty() ? "no window of the extension is shown"
                                         : "no window of the extension has a control " + Utf8(words[2]));
        wchar_t full[MAX_PATH];
        const DWORD length = GetFullPathNameW(words[1].c_str(), MAX_PATH, full, nullptr);
        // GetFullPathNameW gives 0 on failure and the needed size when the buffer is too small. In
        // both cases full holds no usable path, so it must not be read.
        if (length == 0 || length >= MAX_PATH)
            return StepError("snapshot cannot use the path " + Utf8(words[1]));
        std::string error;
        if (!SaveSnapshot(window, full, error))
            return StepError("no snapshot of " + Utf8(words[1]) + ": " + error);
        Transcript::Line("snapshot: " + Utf8(full));
        return true;
    });
}
