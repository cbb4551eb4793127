/*
 * Searches a list of comments and hands out the matches one at a time. Find copies them into a new
 * enumerator, and Next wraps the copy at its index in a COM object of its own, so neither depends
 * on the searched list afterwards.
 */
#include "host/vexil/documents/CommentEnum.h"
#include "host/vexil/com/HostText.h"

namespace {

constexpr LONG AnyChannel = -2;

class Comment final : public ZEL::HeapObject<IHostComment> {
public:
    explicit Comment(DataComment comment) : comment_(std::move(comment)) {}

    HRESULT STDMETHODCALLTYPE GetInfo(LONG* channel, LONG* value, ZEL::IZELString** text) override {
        if (!channel || !value || !text)
            return E_POINTER;
        *channel = comment_.channel;
        *value = comment_.offset;
        *text = NewText(comment_.text);
        return *text ? S_OK : E_OUTOFMEMORY;
    }

private:
    DataComment comment_;
};

} // namespace

CommentEnum* CommentEnum::Find(const std::vector<DataComment>& comments, LONG channel, LONG startOffset,
                               LONG record, LONG endOffset, ULONG typeId) {
    std::vector<DataComment> found;
    // A comment stored with channel -1 matches a search for -1 or -2, but not one for channel 0.
    for (const DataComment& comment : comments)
        if (comment.record == record && comment.offset >= startOffset && comment.offset < endOffset &&
            (channel == AnyChannel || comment.channel == channel) &&
            (typeId == 0 || comment.typeId == typeId))
            found.push_back(comment);
    auto* enumerator = new CommentEnum;
    enumerator->found_ = std::move(found);
    return enumerator;
}

// Gives at most one comment however large count is, so callers loop until S_FALSE.
HRESULT STDMETHODCALLTYPE CommentEnum::Next(ULONG count, ULONG, IHostComment** comment, ULONG* fetched) {
    if (!comment)
        return E_POINTER;
    *comment = nullptr;
    if (fetched)
        *fetched = 0;
    if (count == 0 || next_ >= found_.size())
        return S_FALSE;
    try {
        *comment = new Comment(found_[next_]);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    // The index moves only after the object exists, so a call that ran out of memory can be
    // repeated without losing a comment.
    ++next_;
    if (fetched)
        *fetched = 1;
    return S_OK;
}
