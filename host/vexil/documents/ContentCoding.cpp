/*
 * Turns a document's content into one flat run of bytes and back. Both directions go through the
 * same sequence: magic, version, setup with its channels, records, comments. The two halves must
 * change together, because nothing in the bytes names a field. Decoding checks values as it goes
 * and relies on the reader's lasting failure state, which it tests again at the end.
 */
#include "host/vexil/documents/ContentCoding.h"
#include "host/vexil/documents/ByteCoding.h"

#include <cmath>

namespace {

constexpr ULONG Magic = 0x4C58565A; // "ZVXL"
constexpr ULONG Version = 1;
constexpr ULONG MaxChannels = 256;

// Smallest encoded sizes, which bound the counts read.
constexpr size_t ChannelBytes = sizeof(double) + 1 + sizeof(ULONG);
constexpr size_t RecordBytes = sizeof(ULONGLONG) + 2 * sizeof(double) + sizeof(LONGLONG);
// With 4-byte ULONG this is 24 bytes: five numbers and the length of an empty text. A channel
// takes at least 13 bytes, so 100 remaining bytes allow a channel count of 7 at most.
constexpr size_t CommentBytes = 5 * sizeof(ULONG) + sizeof(ULONG);

bool GoodInterval(double seconds) {
    return std::isfinite(seconds) && seconds > 0;
}

// Put without an explicit type writes the member's own width, so changing a member's type changes
// the format and must be matched by the Get in DecodeSetup.
void EncodeSetup(ByteWriter& out, const DocumentSetup& setup) {
    out.Put(setup.interval);
    out.Put<BYTE>(setup.monitorMode);
    out.Put(setup.triggerMode);
    out.Put(setup.triggerValue);
    out.Put<BYTE>(setup.glp);
    out.Put<BYTE>(setup.signedFile);
    out.Put(static_cast<ULONG>(setup.channels.size()));
    for (const ChannelSetup& channel : setup.channels) {
        out.Put(channel.interval);
        out.Put<BYTE>(channel.enabled);
        out.PutText(channel.title);
    }
}

bool DecodeSetup(ByteReader& in, DocumentSetup& setup) {
    setup.interval = in.Get<double>();
    setup.monitorMode = in.Get<BYTE>() != 0;
    setup.triggerMode = in.Get<LONG>();
    setup.triggerValue = in.Get<LONG>();
    setup.glp = in.Get<BYTE>() != 0;
    setup.signedFile = in.Get<BYTE>() != 0;
    ULONG count = in.GetCount(ChannelBytes);
    // The count is checked before the resize, so a damaged one cannot cause a large allocation. A
    // setup without channels is refused.
    if (!in.Ok() || !GoodInterval(setup.interval) || count == 0 || count > MaxChannels)
        return false;
    setup.channels.resize(count);
    for (ChannelSetup& channel : setup.channels) {
        channel.interval = in.Get<double>();
        channel.enabled = in.Get<BYTE>() != 0;
        channel.title = in.GetText();
        // An interval of 0 is accepted for a channel, though not for the setup. A failed read also
        // yields 0 and passes here; the final Ok test catches it.
        if (!(channel.interval == 0 || GoodInterval(channel.interval)))
            return false;
    }
    return in.Ok();
}

} // namespace

std::vector<BYTE> EncodeContent(const DocumentContent& content) {
    ByteWriter out;
    out.Put(Magic);
    out.Put(Version);
    EncodeSetup(out, content.setup);
    out.Put(static_cast<ULONG>(content.records.size()));
    for (const DataRecord& record : content.records) {
        out.Put(record.start);
        out.Put(record.duration);
        out.Put(record.interval);
        out.Put(record.samples);
    }
    out.Put(static_cast<ULONG>(content.comments.size()));
    for (const DataComment& comment : content.comments) {
        out.Put(comment.record);
        out.Put(comment.offset);
        out.Put(comment.channel);
        out.Put(comment.typeId);
        out.Put(comment.style);
        out.PutText(comment.text);
    }
    return out.Bytes();
}

bool DecodeContent(const std::vector<BYTE>& bytes, DocumentContent& content) {
    ByteReader in(bytes);
    if (in.Get<ULONG>() != Magic || in.Get<ULONG>() != Version)
        return false;
    DocumentContent read;
    if (!DecodeSetup(in, read.setup))
        return false;
    // GetCount returns 0 when it refuses a count, so the loop is skipped and the test at the end
    // rejects the content.
    read.records.resize(in.GetCount(RecordBytes));
    for (DataRecord& record : read.records) {
        record.start = in.Get<ULONGLONG>();
        record.duration = in.Get<double>();
        record.interval = in.Get<double>();
        record.samples = in.Get<LONGLONG>();
        if (!std::isfinite(record.duration) || record.duration < 0 || !GoodInterval(record.interval) ||
            record.samples < 0)
            return false;
    }
    read.comments.resize(in.GetCount(CommentBytes));
    for (DataComment& comment : read.comments) {
        comment.record = in.Get<LONG>();
        comment.offset = in.Get<LONG>();
        comment.channel = in.Get<LONG>();
        comment.typeId = in.Get<ULONG>();
        comment.style = in.Get<ULONG>();
        comment.text = in.GetText();
        // Records are decoded before comments so that each comment's record index can be checked
        // against them.
        if (comment.record < 0 || size_t(comment.record) >= read.records.size() || comment.offset < 0)
            return false;
    }
    // Leftover bytes are refused too: the content must fill the buffer exactly.
    if (!in.Ok() || in.Left() != 0)
        return false;
    // Decoding into a local until this point is what leaves the caller's content alone on failure.
    content = std::move(read);
    return true;
}
