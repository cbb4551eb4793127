// The writing form of StorageStreamBuf: seeks back into the output not yet written out move inside the
// buffer without a stream call; the next write-out still writes everything the buffer held.
#pragma once

#include "utility/StorageStreamBuf.h"

#include <memory>

class StorageOutStreamBuf : public StorageStreamBuf {
public:
    // A buffer attached to the stream, or opened on a named stream of the storage; null when that fails.
    static std::unique_ptr<StorageOutStreamBuf> Create(IStream* stream);
    static std::unique_ptr<StorageOutStreamBuf> Create(IStorage* storage, const wchar_t* name, int mode,
                                                       int flags);

    // Discards the output not yet written out and cuts the stream to 0 bytes; writing starts again at 0.
    bool MakeEmpty();

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type target, std::ios_base::openmode which) override;
};
