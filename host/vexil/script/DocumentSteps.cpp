// The document steps: new, open, save, close, set, sample, stop, comment, message, show.
#include "framework/interfaces/KyrFamilies.h"
#include "framework/interfaces/KyrMessages.h"
#include "host/vexil/HostServices.h"
#include "host/vexil/Script.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/clock/ClockText.h"
#include "host/vexil/script/ScriptSteps.h"
#include "host/vexil/script/StepWords.h"

#include <cstdio>

namespace {

using Words = std::vector<std::wstring>;

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 1234567 gives
// "1.23457e+06". The result fits well within the 32 characters.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

const char* OnOff(bool value) {
    return value ? "on" : "off";
}

// A channel number of a "channel.N.key" word, counted from 1; false for a channel the document lacks.
bool ChannelKey(DataDocument& document, const std::wstring& key, size_t& channel, std::wstring& field) {
    long long number = 0;
    // 8 is the length of "channel.", so the search finds the dot after the number. For a shorter
    // key it finds nothing and does not throw, which lets it run before the prefix is tested.
    // "channel.2.title" has that dot at 9: the number is 2, channel becomes 1 and field "title".
    size_t dot = key.find(L'.', 8);
    if (key.rfind(L"channel.", 0) != 0 || dot == std::wstring::npos ||
        !ReadInteger(key.substr(8, dot - 8), number) || number < 1 ||
        size_t(number) > document.Content().setup.channels.size())
        return false;
    channel = size_t(number - 1);
    field = key.substr(dot + 1);
    return true;
}

// Each branch tests the key and, for most keys, reads the value in the same condition, so a known
// key with an unreadable value falls through to the error at the end. Branches with a message of
// their own refuse before they store anything. The setup is changed in place, and Changed is
// called once after a successful change.
bool SetDocumentKey(DataDocument& document, const std::wstring& key, const std::wstring& value) {
    DocumentSetup& setup = document.Content().setup;
    bool flag = false;
    long long integer = 0;
    size_t channel = 0;
    std::wstring field;
    // Both words take a duration between samples: "rate" is read as seconds per sample, not as
    // samples per second.
    if (key == L"interval" || key == L"rate") {
        double seconds = Script::Seconds(value);
        if (seconds <= 0)
            return StepError("the sample interval must be a positive duration");
        setup.interval = seconds;
    } else if (key == L"channels") {
        if (!ReadInteger(value, integer) || integer < 1 || integer > 64)
            return StepError("a document has 1 to 64 channels");
        // Going from 2 to 4 channels adds "Channel 3" and "Channel 4" and leaves the first two as
        // they are. Going from 4 to 2 skips the loop, and resize drops the last two with their
        // settings.
        for (size_t c = setup.channels.size(); c < size_t(integer); ++c)
            setup.channels.push_back({L"Channel " + std::to_wstring(c + 1)});
        setup.channels.resize(size_t(integer));
    } else if (ChannelKey(document, key, channel, field) && field == L"interval") {
        double seconds = Script::Seconds(value);
        // Zero is allowed here, unlike for the document's interval, as it makes the channel follow
        // the document.
        if (seconds < 0)
            return StepError("a channel's interval is a duration (0: the document's)");
        setup.channels[channel].interval = seconds;
    } else if (ChannelKey(document, key, channel, field) && field == L"enabled" && ReadSwitch(value, flag)) {
        setup.channels[channel].enabled = flag;
    } else if (ChannelKey(document, key, channel, field) && field == L"title") {
        setup.channels[channel].title = value;
    } else if (key == L"monitor" && ReadSwitch(value, flag)) {
        // The mode goes through the document rather than straight into the setup, and this branch
        // returns without the call of Changed below.
        document.SetMonitorMode(flag);
        return true;
    } else if (key == L"trigger.mode" && ReadInteger(value, integer)) {
        setup.triggerMode = static_cast<LONG>(integer);
    } else if (key == L"trigger.value" && ReadInteger(value, integer)) {
        setup.triggerValue = static_cast<LONG>(integer);
    } else if (key == L"glp" && ReadSwitch(value, flag)) {
        setup.glp = flag;
    } else if (key == L"signed" && ReadSwitch(value, flag)) {
        setup.signedFile = flag;
    } else {
        return StepError("cannot set " + Utf8(key) + " to " + Utf8(value));
    }
    document.Changed();
    return true;
}

// Writes the document's state to the transcript in a fixed order: setup, channels, records,
// comments. Every line starts with the same name prefix, and indexes held from 0 are printed from
// 1, as the set step takes them.
void Show(DataDocument& document) {
    const DocumentContent& content = document.Content();
    const DocumentSetup& setup = content.setup;
    std::string name = "data: " + Utf8(document.Title()) + " ";
    Transcript::Line(name + "every " + Number(setup.interval) + " s, " +
                     std::to_string(setup.channels.size()) + " channels, monitor " +
                     OnOff(setup.monitorMode) + ", trigger " + std::to_string(setup.triggerMode) + " " +
                     std::to_string(setup.triggerValue) + ", glp " + OnOff(setup.glp) + ", signed " +
                     OnOff(setup.signedFile) + ", " + std::to_string(document.Streams().AttachedCount()) +
                     " streams attached, " + std::to_string(document.Streams().WaitingCount()) + " waiting");
    // ChannelInterval is used rather than the channel's own field, where 0 stands for the
    // document's interval.
    for (size_t c = 0; c < setup.channels.size(); ++c)
        Transcript::Line(name + "channel " + std::to_string(c + 1) + " every " +
                         Number(setup.ChannelInterval(c)) + " s " + OnOff(setup.channels[c].enabled) + " " +
                         Utf8(setup.channels[c].title));
    for (size_t r = 0; r < content.records.size(); ++r)
        Transcript::Line(name + "record " + std::to_string(r + 1) + " " +
                         std::to_string(document.SampleCount(static_cast<LONG>(r))) + " samples every " +
                         Number(content.records[r].interval) + " s from " +
                         ClockText(content.records[r].start));
    // A negative channel means every channel and prints as "all". A comment with record 0, offset
    // 50 and channel -1 prints as "comment 1 50 all" and its text. The offset is a sample position
    // and is not shifted by one.
    for (const DataComment& comment : content.comments)
        Transcript::Line(name + "comment " + std::to_string(comment.record + 1) + " " +
                         std::to_string(comment.offset) + " " +
                         (comment.channel < 0 ? std::string("all") : std::to_string(comment.channel + 1)) +
                         " " + OneLine(comment.text));
}

} // namespace

// documents is itself a reference, so capturing it by reference binds the steps to the manager and
// not to this local name. The manager must therefore outlive the script.
void AddDocumentSteps(Script& script, HostServices& services) {
    DocumentManager& documents = services.Documents();

    script.AddStep(L"new", [&documents](const Words& words) {
        if (words.size() != 1)
            return StepError("new takes nothing");
        documents.New();
        return true;
    });

    script.AddStep(L"open", [&documents](const Words& words) {
        if (words.size() != 2)
            return StepError("open takes a path");
        bool claimed = false;
        std::wstring error;
        // A claimed path counts as done even when Open returns false, so the error is reported
        // only when neither holds.
        if (documents.Open(words[1], claimed, error) || claimed)
            return true;
        return StepError(Utf8(error));
    });

    script.AddStep(L"save", [&documents](const Words& words) {
        DataDocument* document = StepDocument(documents, words, 2, 3, "save takes a document and a path");
        if (!document)
            return false;
        // Without a path the document goes back to its own file; a new document has none, so the
        // step asks for one.
        std::wstring path = words.size() == 3 ? words[2] : document->Path();
        std::wstring error;
        if (path.empty())
            return StepError(Utf8(document->Title()) + " has no file yet: give a path");
        return document->Save(path, false, error) || StepError(Utf8(error));
    });

    script.AddStep(L"close", [&documents](const Words& words) {
        DataDocument* document = StepDocument(documents, words, 2, 2, "close takes a document");
        if (document)
            documents.Close(*document);
        // After Close the pointer is only compared with null, never followed, since the document
        // may be gone.
        return document != nullptr;
    });

    script.AddStep(L"set", [&services, &documents](const Words& words) {
        if (words.size() != 4)
            return StepError("set takes a document (or host), a key and a value");
        // "host" is tested before document names, so a document of that name cannot be reached by
        // this step.
        if (words[1] == L"host")
            return SetHostKey(services, words[2], words[3]);
        DataDocument* document = NamedDocument(documents, words[1]);
        return document && SetDocumentKey(*document, words[2], words[3]);
    });

    script.AddStep(L"sample", [&documents](const Words& words) {
        DataDocument* document =
            StepDocument(documents, words, 3, 3, "sample takes a document and a duration");
        if (!document)
            return false;
        double seconds = Script::Seconds(words[2]);
        // Zero is refused along with unreadable durations, in line with SamplingRun, which needs a
        // positive time.
        if (seconds <= 0)
            return StepError("sample takes a document and a duration");
        return SUCCEEDED(document->StartSampling(seconds)) ||
               StepError(Utf8(document->Title()) + " cannot start sampling");
    });

    // As the user's Stop: the host is asked to stop, then stops.
    script.AddStep(L"stop", [&services, &documents](const Words& words) {
        DataDocument* document = StepDocument(documents, words, 2, 2, "stop takes a document");
        if (!document)
            return false;
        services.Events().StopRequested(*document);
        // The step succeeds even when no run is on.
        document->StopSampling();
        return true;
    });

    // A comment on every channel, at the sample being taken or at the end of the last record.
    script.AddStep(L"comment", [&documents](const Words& words) {
        DataDocument* document = StepDocument(documents, words, 3, 3, "comment takes a document and a text");
        if (!document)
            return false;
        SamplingRun& run = document->Sampling();
        HostDataPosition position{};
        // A run in Monitor mode adds no record, so Recording is false and the comment goes to the
        // end of the last record instead. While recording, 120 samples taken in record 2 give the
        // position {120, 2}.
        if (run.Recording())
            position = {static_cast<LONG>(run.SamplesSoFar()), run.Record()};
        else if (!document->RecordEnd(-1, position))
            return StepError(Utf8(document->Title()) + " has no record to comment");
        return SUCCEEDED(document->AddComment(-1, position, words[2], 0, 0)) ||
               StepError("the comment was refused");
    });

    // A document message of the framework's document family, offered to the document's message hooks.
    script.AddStep(L"message", [&documents](const Words& words) {
        DataDocument* document =
            StepDocument(documents, words, 3, 3, "message takes a document and a message number");
        long long number = 0;
        if (!document)
            return false;
        // The range is that of USHORT: without the test, 65536 would be cut to 0 and sent as
        // another message.
        if (!ReadInteger(words[2], number) || number < 0 || number > 0xFFFF)
            return StepError("message takes a document and a message number");
        IKYRMessage* message = HostServices::CreateFrameworkMessage(KYRDocumentMessagesGUID, USHORT(number));
        if (!message)
            return StepError("there is no framework to make the message");
        // Written before the message is offered, so that it precedes any lines the hooks cause.
        Transcript::Line("message: " + Utf8(document->Title()) + " " + std::to_string(number));
        document->OfferMessage(message);
        // Gives up this step's own reference; by COM's rules a hook that wants to keep the message
        // takes its own.
        message->Release();
        return true;
    });

    script.AddStep(L"show", [&documents](const Words& words) {
        DataDocument* document = StepDocument(documents, words, 2, 2, "show takes a document");
        if (document)
            Show(*document);
        return document != nullptr;
    });
}
