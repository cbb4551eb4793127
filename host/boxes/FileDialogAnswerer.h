// Answers the common file dialogs and the folder browsers of this thread without a person: each dialog
// is written out as one line, "file: <caption> => <answer>", and closed with the next queued answer (a
// path to choose), or cancelled when the queue is empty or the answer is empty.
#pragma once

#include "host/boxes/ActivationHook.h"

#include <deque>
#include <functional>
#include <string>

class FileDialogAnswerer {
public:
    struct Dialog {
        std::wstring caption;
        // Empty: the dialog was cancelled.
        std::wstring answer;
    };
    using Reporter = std::function<void(const Dialog&)>;

    // Hooks the calling thread's file dialogs until destruction; the newest answerer of a thread takes
    // its dialogs.
    explicit FileDialogAnswerer(Reporter reporter = WriteToStandardOutput);
    FileDialogAnswerer(const FileDialogAnswerer&) = delete;
    FileDialogAnswerer& operator=(const FileDialogAnswerer&) = delete;

    // A full path for the next dialog; an empty one cancels it.
    void Queue(const std::wstring& path) { answers_.push_back(path); }

    static void WriteToStandardOutput(const Dialog& dialog);
    // A folder browser has its answer but has not yet taken it (its tree is still filling).
    static bool Answering();

private:
    void Answer(HWND dialog);

    std::deque<std::wstring> answers_;
    Reporter reporter_;
    ActivationHook hook_;
};
