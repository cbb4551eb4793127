// The comments of a search, as a snapshot: later changes to the document do not reach it.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/HostDataDocument.h"
#include "host/vexil/documents/DocumentContent.h"

#include <vector>

class CommentEnum final : public ZEL::HeapObject<IHostCommentEnum> {
public:
    // The comments of record from startOffset up to (not including) endOffset, of channel (-2: any) and
    // of typeId (0: any); one reference for the caller.
    static CommentEnum* Find(const std::vector<DataComment>& comments, LONG channel, LONG startOffset,
                             LONG record, LONG endOffset, ULONG typeId);

    HRESULT STDMETHODCALLTYPE Next(ULONG count, ULONG reserved, IHostComment** comment,
                                   ULONG* fetched) override;

private:
    std::vector<DataComment> found_;
    size_t next_ = 0;
};
