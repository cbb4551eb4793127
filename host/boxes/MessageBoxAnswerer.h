// Answers the message boxes of this thread without a person: each box is written out as one line,
// "box: <caption>: <text> => <answer>", and closed with the next queued answer, or with its default
// button when the queue is empty.
#pragma once

#include "host/boxes/ActivationHook.h"

#include <deque>
#include <functional>
#include <string>

class MessageBoxAnswerer {
public:
    struct Box {
        std::wstring caption;
        std::wstring text;
        int answer;
    };
    using Reporter = std::function<void(const Box&)>;

    // Hooks the calling thread's message boxes until destruction; the newest answerer of a thread takes
    // its boxes.
    explicit MessageBoxAnswerer(Reporter reporter = WriteToStandardOutput);
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    // Queues an answer: IDOK, IDCANCEL, IDYES, IDNO, IDRETRY ...
    void Queue(int answer) { answers_.push_back(answer); }
    // "yes", "no", "cancel", "ok", "retry"; 0 for any other word.
    static int AnswerFromWord(const std::wstring& word);
    static const wchar_t* WordFromAnswer(int answer);

    static void WriteToStandardOutput(const Box& box);

private:
    void Answer(HWND box);

    std::deque<int> answers_;
    Reporter reporter_;
    ActivationHook hook_;
};
