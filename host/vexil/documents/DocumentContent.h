// What a data document holds and its data file keeps: the channel set-up, the flags, the records and the
// comments.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ChannelSetup {
    std::wstring title;
    double interval = 0; // seconds; 0 samples at the document's interval
    bool enabled = true;
};

struct DocumentSetup {
    double interval = 0.1; // seconds between samples
    std::vector<ChannelSetup> channels;
    bool monitorMode = false; // sampling shows the data but records nothing
    LONG triggerMode = 2;     // 2 with value 0: sampling starts without waiting for a trigger
    LONG triggerValue = 0;
    bool glp = false;
    bool signedFile = false;

    static DocumentSetup Default();
    // The interval of a channel, the document's when the channel has none of its own.
    double ChannelInterval(size_t channel) const;
};

struct DataRecord {
    ULONGLONG start = 0;  // UTC, FILETIME units
    double duration = 0;  // seconds sampled
    double interval = 0;  // seconds between samples
    LONGLONG samples = 0; // samples of the document's interval
};

struct DataComment {
    LONG record = 0;
    LONG offset = 0;   // sample of the record
    LONG channel = -1; // -1: every channel
    ULONG typeId = 0;
    ULONG style = 0;
    std::wstring text;
};

struct DocumentContent {
    DocumentSetup setup = DocumentSetup::Default();
    std::vector<DataRecord> records;
    std::vector<DataComment> comments;
};
